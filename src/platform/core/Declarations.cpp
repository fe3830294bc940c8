/*
 * Turns declared values into text and back, and looks up declared types and their members by name.
 * A text that does not fit its kind gives nullopt, and an unknown name gives null, so callers must
 * check both. Lookups go through the lists in order of declaration, so the first of two equal
 * names wins.
 */
#include "platform/core/Declarations.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/core/NumberText.h"

namespace platform {

std::string DeclaredValue::written() const {
    switch (kind) {
    case Kind::Int: return std::to_string(whole);
    case Kind::Bool: return whole != 0 ? "true" : "false";
    case Kind::Text: return "\"" + text + "\"";
    case Kind::Float: break;
    }
    char buffer[64];
    // Nine significant digits tell any two floats apart: a float member holding 0.1 is written
    // 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", number);
    return buffer;
}

std::optional<DeclaredValue> DeclaredValue::parse(Kind kind, std::string_view text) {
    const char* end = text.data() + text.size();
    switch (kind) {
    case Kind::Bool:
        if (text == "true" || text == "1") return of_bool(true);
        if (text == "false" || text == "0") return of_bool(false);
        return std::nullopt;
    case Kind::Text: return of_text(std::string(text));
    case Kind::Int: {
        std::int64_t n = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, n);
        // from_chars stops at the first character it cannot use, so ptr != end turns away "12x".
        // Reading into 64 bits lets 2147483648 parse and then fail the range check; an empty text
        // fails through ec.
        if (ec != std::errc() || ptr != end || n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return of_int(n);
    }
    case Kind::Float: {
        double d = 0;
        if (!parse_finite_number(text, d)) return std::nullopt;
        return of_float(d);
    }
    }
    return std::nullopt;
}

std::string_view DeclaredValue::name_of(Kind kind) {
    switch (kind) {
    case Kind::Int: return "a 32-bit whole number";
    case Kind::Float: return "a number";
    case Kind::Bool: return "true or false";
    case Kind::Text: return "a text";
    }
    return "a value";
}

const DeclaredType::Field* DeclaredType::field(std::string_view field_name) const {
    for (const Field& f : fields) {
        if (f.name == field_name) return &f;
    }
    return nullptr;
}

const DeclaredType::Operation* DeclaredType::operation(std::string_view operation_name) const {
    for (const Operation& o : operations) {
        if (o.name == operation_name) return &o;
    }
    return nullptr;
}

const DeclaredType* Declarations::find(std::string_view name) const {
    for (const auto& t : types_) {
        // The pointer outlives later declarations, since each type sits in its own unique_ptr.
        if (t->name == name) return t.get();
    }
    return nullptr;
}

}  // namespace platform
