/*
 * Checks and converts single authored values, colours and bounded numbers, for the archive
 * templates in the header. Both functions report a bad value by returning false and leave out
 * unchanged, so a field keeps its default.
 */
#include "platform/engine/io/JsonArchive.h"

#include <cmath>

namespace lexora {

template <class Json>
bool ParseColor(const Json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.template get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned int parts[4] = {0, 0, 0, 255};
        // Pair i sits at characters 1 + 2i and 2 + 2i. "#ff8000" gives 255, 128, 0 and stops at i
        // = 3, as 7 < 7 fails, so alpha keeps 255.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned int x = 0;
            for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
                const char c = s[k];
                x *= 16;
                if (c >= '0' && c <= '9')
                    x += static_cast<unsigned>(c - '0');
                else if (c >= 'a' && c <= 'f')
                    x += static_cast<unsigned>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F')
                    x += static_cast<unsigned>(c - 'A' + 10);
                else
                    return false;
            }
            parts[i] = x;
        }
        out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[i] = v[i].template get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

template <class Json>
bool SaneNumber(const Json& v, float& out) {
    if (!v.is_number()) return false;
    // Checked as a double, since 1e39 does not fit a float.
    const double d = v.template get<double>();
    if (!std::isfinite(d) || std::abs(d) > kMaxAuthored) return false;
    out = static_cast<float>(d);
    return true;
}

// The bodies live here, so another Json type needs its own lines or it will not link.
template bool ParseColor(const json&, Color&);
template bool ParseColor(const ordered_json&, Color&);
template bool SaneNumber(const json&, float&);
template bool SaneNumber(const ordered_json&, float&);

}  // namespace lexora
