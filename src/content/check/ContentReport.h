// What a content check found: the violations that fail it, the remarks that do not, and one
// summary line per thing checked. Every check writes into one report.
#pragma once

#include <string>
#include <vector>

namespace lexora {

struct ContentIssue {
    std::string file;  // relative to the assets folder, or to the project root for sources
    int line = 0;      // 0 when the rule concerns the whole file
    std::string rule;
    std::string message;
};

class ContentReport {
  public:
    void Report(std::string file, int line, std::string rule, std::string message);
    void Note(std::string note) { notes.push_back(std::move(note)); }
    void Summarize(std::string line) { summary.push_back(std::move(line)); }

    const std::vector<ContentIssue>& Issues() const { return issues; }
    const std::vector<std::string>& Notes() const { return notes; }
    const std::vector<std::string>& Summary() const { return summary; }

    // "file:line: [rule] message"
    static std::string Format(const ContentIssue& issue);

  private:
    std::vector<ContentIssue> issues;
    std::vector<std::string> notes;
    std::vector<std::string> summary;
};

}  // namespace lexora
