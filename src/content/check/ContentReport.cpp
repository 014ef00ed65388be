#include "content/check/ContentReport.h"

namespace lexora {

void ContentReport::Report(std::string file, int line, std::string rule, std::string message) {
    issues.push_back({std::move(file), line, std::move(rule), std::move(message)});
}

std::string ContentReport::Format(const ContentIssue& issue) {
    return issue.file + ":" + std::to_string(issue.line) + ": [" + issue.rule + "] " +
           issue.message;
}

}  // namespace lexora
