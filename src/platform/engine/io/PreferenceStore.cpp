/*
 * Keeps named integers in memory and carries each change to a sealed text file that other running
 * games may also write. Load reads the file once at construction; GetInt and HasKey then answer
 * from memory. SetInt and DeleteKey alter values, note the key in changed and call Write, which
 * merges with the text on disk inside SharedFile::Update. That merge is three-way: values is this
 * game's view, synced the last state shared with the disk, and the text just read the other side.
 * Text that Parse refuses goes through Salvage instead.
 */
#include "platform/engine/io/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/engine/core/Log.h"
#include "platform/engine/io/AtomicFile.h"
#include "platform/engine/io/SharedFile.h"

namespace lexora {
namespace {

constexpr std::string_view kHeader = "lexora-preferences 1\n";
// A few dozen keys take a kilobyte; anything near this is not our file.
constexpr size_t kMaxFileBytes = 1 << 20;

uint32_t Crc32(std::string_view data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        // The term 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool ValidKey(std::string_view key) {
    // The explicit length of 4 keeps the NUL in the set; a plain literal would end before it. An
    // '=' or a line break in a key would split its line in the wrong place when it is read back.
    return !key.empty() &&
           key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ReadNumber(std::string_view num, int32_t& value) {
    // from_chars reports overflow through ec and stops at the first character it cannot use, so
    // both tests are needed: 3000000000 fails the first and 12x the second.
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    return ec == std::errc() && end == num.data() + num.size();
}

// "lexora-preferences N" with N above ours: written by a newer game, not garbled.
bool NewerFormat(std::string_view text) {
    constexpr std::string_view kName = "lexora-preferences ";
    if (!text.starts_with(kName)) return false;
    text.remove_prefix(kName.size());
    int version = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    return ec == std::errc() && end != text.data() && version > 1;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path f, std::vector<PreferenceRule> r)
    : file(std::move(f)), rules(std::move(r)) {
    Load();
}

std::string PreferenceStore::Serialize(const ValueMap& v) {
    std::string body(kHeader);
    for (const auto& [key, value] : v) body += key + "=" + std::to_string(value) + "\n";
    // The closing line seals the file: without it, or with a wrong checksum, the file is damaged.
    char seal[40];
    // The checksum covers the header and the value lines but not the seal itself. With a 20-digit
    // count the seal takes 34 characters, so it fits the buffer.
    std::snprintf(seal, sizeof seal, "end %zu %08x\n", v.size(), Crc32(body));
    return body + seal;
}

bool PreferenceStore::Parse(std::string_view text, ValueMap& out) {
    if (text.substr(0, kHeader.size()) != kHeader || text.empty() || text.back() != '\n')
        return false;
    // Searching backwards finds the seal even when a key begins with "end ". The header holds no
    // such text, so a match lies behind it and the body is at least as long as the header.
    const size_t sealAt = text.rfind("end ", text.size() - 1);
    if (sealAt == std::string_view::npos || (sealAt > 0 && text[sealAt - 1] != '\n')) return false;
    const std::string_view body = text.substr(0, sealAt);
    const std::string_view seal = text.substr(sealAt, text.size() - sealAt - 1);

    size_t count = 0;
    unsigned int crc = 0;
    char extra = 0;
    // Exactly two conversions may succeed; a third means that something follows the checksum on
    // that line.
    if (std::sscanf(std::string(seal).c_str(), "end %zu %8x%c", &count, &crc, &extra) != 2)
        return false;
    if (crc != Crc32(body)) return false;

    ValueMap parsed;
    std::string_view rest = body.substr(kHeader.size());
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) return false;
        const std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || !ValidKey(line.substr(0, eq))) return false;
        int32_t value = 0;
        if (!ReadNumber(line.substr(eq + 1), value)) return false;
        parsed[std::string(line.substr(0, eq))] = value;
    }
    // A key that appears twice takes one place in the map, so the size falls short of the sealed
    // count and the text is refused.
    if (parsed.size() != count) return false;
    out = std::move(parsed);
    return true;
}

PreferenceStore::ValueMap PreferenceStore::Salvage(std::string_view text,
                                                   const std::vector<PreferenceRule>& rules) {
    ValueMap out;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        // Without a final newline nl is npos and the substring runs to the end, so a last line
        // without one is still tried.
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        int32_t value = 0;
        // Blanks or a carriage return around the number are forgiven here, though Parse refuses
        // them. A line that fails leaves an earlier value of the same key in place.
        if (!ValidKey(key) || !ReadNumber(Trim(line.substr(eq + 1)), value)) continue;
        const bool known =
            rules.empty() ||
            std::any_of(rules.begin(), rules.end(), [&](const auto& r) { return r.key == key; });
        if (known) out[std::string(key)] = value;
    }
    return Sanitize(std::move(out), rules);
}

PreferenceStore::ValueMap PreferenceStore::Sanitize(ValueMap v,
                                                    const std::vector<PreferenceRule>& rules) {
    for (const PreferenceRule& rule : rules) {
        auto it = v.find(rule.key);
        // With a range of 0 to 10, a stored 15 is dropped under Latest, so GetInt gives the
        // caller's default, and becomes 10 under the other two rules. Keys without a rule pass
        // through unchanged.
        if (it == v.end() || (it->second >= rule.min && it->second <= rule.max)) continue;
        if (rule.merge == PreferenceRule::Merge::Latest)
            v.erase(it);  // a choice the game never offers is no choice: the default stands
        else
            it->second = std::clamp(it->second, rule.min, rule.max);
    }
    return v;
}

const PreferenceRule* PreferenceStore::RuleFor(std::string_view key) const {
    for (const PreferenceRule& rule : rules)
        if (rule.key == key) return &rule;
    return nullptr;
}

PreferenceStore::ValueMap PreferenceStore::ReadBack(std::string_view text) {
    ValueMap parsed;
    if (Parse(text, parsed)) return Sanitize(std::move(parsed), rules);
    ValueMap salvaged = Salvage(text, rules);
    // Load and a later write can meet the same damaged text, so the copy and the warning are made
    // only when the bytes differ from the last ones noted.
    if (text != keptAside) {
        keptAside = std::string(text);
        const std::string what = NewerFormat(text) ? " is of a newer format" : " is damaged";
        const std::string kept = std::to_string(salvaged.size()) + " of its settings are kept.";
        std::string error;
        if (auto aside = SharedFile::KeepAside(file, text, &error))
            Log::Warning("[PreferenceStore] The preference file " + file.string() + what +
                         "; it is kept as " + aside->filename().string() + " and " + kept);
        else
            Log::Warning("[PreferenceStore] The preference file " + file.string() + what +
                         " and cannot be kept aside (" + error + "); " + kept);
    }
    return salvaged;
}

void PreferenceStore::Load() {
    const FileRead read = ReadRegularFile(file, kMaxFileBytes);
    if (read.status == FileRead::Status::Missing) {
        Log::Warning("[PreferenceStore] No preference file at " + file.string() +
                     "; using the defaults.");
        return;
    }
    if (!read.Ok()) {
        Log::Warning("[PreferenceStore] The preference file " + file.string() +
                     " cannot be read (" + read.error + "); using the defaults.");
        return;
    }
    values = ReadBack(read.text);
    synced = values;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

// The value held afterwards may differ from the one passed in, since Write replaces values with
// the merged result: setting a Highest key to 5 while the file holds 9 leaves 9.
void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    if (!ValidKey(key)) {
        Log::Error(
            "[PreferenceStore] A preference key must be non-empty, without '=' or line breaks.");
        return;
    }
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;  // nothing changes on disk either
    values[std::string(key)] = value;
    changed.emplace(key);
    Write();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    // Being in changed but absent from values is what marks a deletion for MergeInto.
    changed.emplace(key);
    Write();
}

// What another game stored since we last looked stays; our own changes go on top by each key's
// rule. Monotone keys take the higher of the two whoever changed them, so a record or a count
// never goes down, not even when the other file lost it.
PreferenceStore::ValueMap PreferenceStore::MergeInto(ValueMap out) const {
    const ValueMap onDisk = out;
    for (const auto& [key, mine] : values) {
        const PreferenceRule* rule = RuleFor(key);
        const auto merge = rule ? rule->merge : PreferenceRule::Merge::Latest;
        const auto theirs = onDisk.find(key);
        if (theirs == onDisk.end()) {
            out[key] = mine;  // nobody else holds it
            continue;
        }
        switch (merge) {
            case PreferenceRule::Merge::Latest:
                // A key not touched here keeps the value read from disk, which out already holds.
                if (changed.count(key)) out[key] = mine;
                break;
            case PreferenceRule::Merge::Highest:
                out[key] = std::max(mine, theirs->second);
                break;
            case PreferenceRule::Merge::Counter: {
                const auto base = synced.find(key);
                // If the last shared count was 10, this game has reached 13 and the file now says
                // 15, then 3 were added here and the result is 18. A count lowered here adds 0
                // rather than a negative amount, and 64 bits keep the sum from overflowing before
                // it is clamped.
                const int64_t added =
                    std::max<int64_t>(0, int64_t{mine} - (base == synced.end() ? 0 : base->second));
                const int64_t sum =
                    std::clamp<int64_t>(int64_t{theirs->second} + added, rule->min, rule->max);
                out[key] = std::max(mine, static_cast<int32_t>(sum));
                break;
            }
        }
    }
    for (const std::string& key : changed)
        if (!values.count(key)) out.erase(key);
    return out;
}

void PreferenceStore::Write() {
    ValueMap merged;
    std::string error;
    // The callback merges with the text Update has just read, and merged is captured by reference
    // so that memory can take over exactly what was written.
    const bool written =
        SharedFile(file, kMaxFileBytes)
            .Update(
                [&](const FileRead& onDisk) -> std::optional<std::string> {
                    merged = MergeInto(onDisk.Ok() ? ReadBack(onDisk.text) : ValueMap());
                    return Serialize(merged);
                },
                &error);
    if (!written) {
        // Our changes stay pending and go with the next write.
        Log::Error("[PreferenceStore] Cannot save " + file.string() + ": " + error);
        return;
    }
    // Memory now also takes in what other games stored. synced may move only after a successful
    // write, because pending counter increments are measured against it.
    values = merged;
    synced = std::move(merged);
    changed.clear();
}

}  // namespace lexora
