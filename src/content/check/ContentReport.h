// What a content check found: the violations that fail it, the remarks that do not, and one
// summary line per thing checked. Every check writes into one report.
#pragma once

#include <map>
#include <string>
#include <utility>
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
    // Past this many of one rule in one file, one more line says the rest are not listed: a
    // broken file of thousands of lines gives a report a person reads, not megabytes.
    static constexpr size_t kMostPerRule = 20;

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
    std::map<std::pair<std::string, std::string>, size_t> perRule;  // (file, rule): reported
    std::vector<std::string> notes;
    std::vector<std::string> summary;
};

}  // namespace lexora
