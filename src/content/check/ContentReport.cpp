/*
 * Collects issues and caps them per file and rule: issues 1 to 20 are stored, the 21st is stored
 * with its message replaced by the cut-off notice, and later ones are only counted.
 */
#include "content/check/ContentReport.h"

namespace lexora {

void ContentReport::Report(std::string file, int line, std::string rule, std::string message) {
    const size_t count = ++perRule[{file, rule}];
    if (count > kMostPerRule + 1) return;
    if (count == kMostPerRule + 1)
        message = "more than " + std::to_string(kMostPerRule) +
                  " issues of this rule in the file; the rest are not listed";
    issues.push_back({std::move(file), line, std::move(rule), std::move(message)});
}

std::string ContentReport::Format(const ContentIssue& issue) {
    return issue.file + ":" + std::to_string(issue.line) + ": [" + issue.rule + "] " +
           issue.message;
}

}  // namespace lexora
