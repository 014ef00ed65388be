#include "platform/engine/io/PreferenceStore.h"

#include <charconv>
#include <cstdio>

#include "platform/engine/core/Log.h"
#include "platform/engine/io/AtomicFile.h"

namespace lexora {
namespace {

constexpr std::string_view kHeader = "lexora-preferences 1\n";
// A few dozen keys take a kilobyte; anything near this is not our file.
constexpr size_t kMaxFileBytes = 1 << 20;

uint32_t Crc32(std::string_view data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool ValidKey(std::string_view key) {
    return !key.empty() &&
           key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path f) : file(std::move(f)) {
    Load();
}

std::string PreferenceStore::Serialize(const std::map<std::string, int32_t, std::less<>>& v) {
    std::string body(kHeader);
    for (const auto& [key, value] : v) body += key + "=" + std::to_string(value) + "\n";
    // The closing line seals the file: without it, or with a wrong checksum, the file is damaged.
    char seal[40];
    std::snprintf(seal, sizeof seal, "end %zu %08x\n", v.size(), Crc32(body));
    return body + seal;
}

bool PreferenceStore::Parse(std::string_view text,
                            std::map<std::string, int32_t, std::less<>>& out) {
    if (text.substr(0, kHeader.size()) != kHeader || text.empty() || text.back() != '\n')
        return false;
    const size_t sealAt = text.rfind("end ", text.size() - 1);
    if (sealAt == std::string_view::npos || (sealAt > 0 && text[sealAt - 1] != '\n')) return false;
    const std::string_view body = text.substr(0, sealAt);
    const std::string_view seal = text.substr(sealAt, text.size() - sealAt - 1);

    size_t count = 0;
    unsigned int crc = 0;
    char extra = 0;
    if (std::sscanf(std::string(seal).c_str(), "end %zu %8x%c", &count, &crc, &extra) != 2)
        return false;
    if (crc != Crc32(body)) return false;

    std::map<std::string, int32_t, std::less<>> parsed;
    std::string_view rest = body.substr(kHeader.size());
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) return false;
        const std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || !ValidKey(line.substr(0, eq))) return false;
        int32_t value = 0;
        const std::string_view num = line.substr(eq + 1);
        auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
        if (ec != std::errc() || end != num.data() + num.size()) return false;
        parsed[std::string(line.substr(0, eq))] = value;
    }
    if (parsed.size() != count) return false;
    out = std::move(parsed);
    return true;
}

void PreferenceStore::Load() {
    const FileRead read = ReadRegularFile(file, kMaxFileBytes);
    if (read.status == FileRead::Status::Missing) {
        Log::Warning("[PreferenceStore] No preference file at " + file.string() +
                     "; using the defaults.");
        return;
    }
    if (!read.Ok()) {
        Log::Warning("[PreferenceStore] The preference file " + file.string() + " cannot be read (" +
                     read.error + "); using the defaults.");
        return;
    }
    if (!Parse(read.text, values)) {
        values.clear();
        Log::Warning("[PreferenceStore] The preference file " + file.string() +
                     " is damaged; using the defaults.");
    }
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    if (!ValidKey(key)) {
        Log::Error(
            "[PreferenceStore] A preference key must be non-empty, without '=' or line breaks.");
        return;
    }
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;  // nothing changes on disk either
    values[std::string(key)] = value;
    Write();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    Write();
}

void PreferenceStore::Write() const {
    std::string error;
    if (!WriteFileAtomically(file, Serialize(values), &error))
        Log::Error("[PreferenceStore] Cannot save " + file.string() + ": " + error);
}

}  // namespace lexora
