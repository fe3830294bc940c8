/*
 * Turns scenario text into checked Scenario objects, so that a mistake is reported with its file
 * and line before anything plays. parse_text() reads the header comments, then parse_run() takes
 * the raw lines one at a time: line_for_run() puts in the run's value, parse_line() splits the
 * words and has ArgsMatch hold them against the command's argument kinds, and check_structure()
 * pairs up the repeats at the end. The words are stored as text and not as numbers; as_whole() and
 * its kin convert them later and rely on the checks made here.
 */
#include "app/ScenarioParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/GameDeclarations.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioVariables.h"
#include "platform/core/Declarations.h"
#include "platform/core/Input.h"
#include "platform/core/NumberText.h"

namespace {

using K = ScenarioArgKind;

// What is wrong, without its place: callers put the file and line number in front. In the
// optionals returned here, empty means success.
struct LineError {
    std::string message;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A word from the file as a message shows it: printable, and not too long.
std::string shown(std::string_view text) {
    // The limit counts bytes of the input, not of the message, where a control byte grows to four
    // characters: a tab comes out as \x09. Bytes from 0x80 pass unchanged, so UTF-8 names stay
    // readable.
    constexpr std::size_t kLongest = 60;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kLongest) out += "...";
    return out;
}

// A quoted text: `\"`, `\\` and `\*` are the escapes; `\*` keeps a star from
// making the text open-ended.
std::optional<LineError> read_quoted(const std::string& s, std::size_t& i, ScenarioArg& arg) {
    // On entry i stands on the opening quote; on success it stands just past the closing one, so
    // tokenize() can go on from there. The text gathers in arg with its escapes already resolved.
    ++i;  // opening quote
    arg.quoted = true;
    bool last_was_escaped_star = false;
    while (i < s.size() && s[i] != '"') {
        last_was_escaped_star = false;
        if (s[i] == '\\') {
            if (i + 1 >= s.size()) return LineError{"a text ends in a lone backslash"};
            const char next = s[i + 1];
            if (next != '"' && next != '\\' && next != '*') {
                return LineError{"unknown escape \\" + shown(std::string(1, next)) +
                                 " in a text (use \\\", \\\\ or \\*)"};
            }
            arg.text += next;
            last_was_escaped_star = next == '*';
            i += 2;
        } else {
            arg.text += s[i++];
        }
    }
    if (i >= s.size()) return LineError{"a text is not closed with a double quote"};
    ++i;  // closing quote
    // Without this test, "a"b would become two words although no blank parts them.
    if (i < s.size() && !is_space(s[i]) && s[i] != '#') return LineError{"a closing double quote must be followed by a blank"};
    // The star stays in the text, and only the flag tells the two spellings apart: "Saved*" and
    // "Saved\*" both give Saved*, the first open-ended, the second not.
    arg.open_ended = !arg.text.empty() && arg.text.back() == '*' && !last_was_escaped_star;
    return std::nullopt;
}

// A bare word has only one escape, \*; a backslash before anything else is kept as written, so a\b
// stays a\b. The word ends before a blank or a '#', so run 5#note has the argument 5.
std::optional<LineError> read_bare(const std::string& s, std::size_t& i, ScenarioArg& arg) {
    bool last_was_escaped_star = false;
    while (i < s.size() && !is_space(s[i]) && s[i] != '#') {
        if (s[i] == '"') return LineError{"a double quote inside a word; quote the whole text"};
        last_was_escaped_star = false;
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '*') {
            arg.text += '*';
            last_was_escaped_star = true;
            i += 2;
        } else {
            arg.text += s[i++];
        }
    }
    arg.open_ended = !arg.text.empty() && arg.text.back() == '*' && !last_was_escaped_star;
    return std::nullopt;
}

// Splits a line into words and quoted texts; '#' outside a text starts a comment.
std::optional<LineError> tokenize(const std::string& s, std::vector<ScenarioArg>& out) {
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && is_space(s[i])) ++i;
        if (i >= s.size() || s[i] == '#') return std::nullopt;
        ScenarioArg arg;
        if (auto e = s[i] == '"' ? read_quoted(s, i, arg) : read_bare(s, i, arg)) return e;
        // An empty quoted text still becomes a word, so "" counts as an argument given and not as
        // one missing.
        out.push_back(std::move(arg));
    }
}

// from_chars stops at the first character it cannot use, so the end pointer is compared as well:
// 12 is taken, while 12x, an empty text and a number past 64 bits are refused.
bool parse_int64(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parse_number(std::string_view text, double& out) { return platform::parse_finite_number(text, out); }

// A number the game holds as a float: finite there too.
bool parse_float_number(std::string_view text, double& out) {
    // 1e39 is a finite double but lies beyond the largest float, about 3.4e38, and would not
    // survive as_float().
    return parse_number(text, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

std::string usage(const ScenarioCommand& command) {
    std::string out(command.name);
    for (ScenarioArgKind k : command.args) {
        out += ' ';
        out += describe(k);
    }
    return out;
}

std::string list_of(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// "Type.member": the declared type and the member's name.
std::optional<LineError> split_member(const std::string& t, const platform::DeclaredType*& type, std::string& member) {
    // The first dot splits, so A.b.c gives type A and member b.c. Whether the type has such a
    // member is left to the caller, which knows if it wants an operation or a field.
    const std::size_t dot = t.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == t.size()) {
        return LineError{"'" + shown(t) + "' is not Component.member"};
    }
    const platform::Declarations& declared = game_declarations();
    type = declared.find(std::string_view(t).substr(0, dot));
    if (type == nullptr) {
        std::vector<std::string> names;
        for (const auto& d : declared.types()) names.push_back(d->name);
        return LineError{"no component type '" + shown(t.substr(0, dot)) + "' is declared (declared: " +
                         list_of(names) + ")"};
    }
    member = t.substr(dot + 1);
    return std::nullopt;
}

// Checks the words of one line against its command's arguments.
class ArgsMatch {
public:
    // Works in one pass from left to right: at_ is the next word not yet taken, and each kind in
    // the command's list takes as many words as it needs. Some kinds leave type_, operation_ or
    // field_kind_ behind for the kind after them, so the order in the command table matters. The
    // line must outlive this object, which holds references to it and to its arguments.
    ArgsMatch(const ScenarioCommand& command, ScenarioLine& line) : command_(command), line_(line), args_(line.args) {}

    std::optional<LineError> run() {
        for (ScenarioArgKind kind : command_.args) {
            if (auto e = take(kind)) return e;
        }
        if (at_ < args_.size()) return too_many();
        return std::nullopt;
    }

private:
    std::optional<LineError> missing() const {
        if (fixed_arity(command_)) return count_error();
        return LineError{"'" + std::string(command_.name) + "' takes " + usage(command_) + "; the line ends early"};
    }
    std::optional<LineError> too_many() const {
        if (fixed_arity(command_)) return count_error();
        return LineError{"'" + std::string(command_.name) + "' takes " + usage(command_) + "; '" +
                         shown(args_[at_].text) + "' is one word too many"};
    }
    LineError count_error() const {
        const std::size_t n = command_.args.size();
        return LineError{"'" + std::string(command_.name) + "' takes " + std::to_string(n) + " argument" +
                         (n == 1 ? "" : "s") + " (" + usage(command_) + "), got " + std::to_string(args_.size())};
    }
    LineError wrong(const std::string& message) const { return LineError{std::string(command_.name) + ": " + message}; }

    // Kinds that take a varying number of words, or none, move at_ themselves; the rest share the
    // tail below, where one word must be there and pass check(). at_ advances only after the
    // check, because some checks look back at args_[at_ - 1] for the word before the current one.
    std::optional<LineError> take(ScenarioArgKind kind) {
        switch (kind) {
            case K::Place: return take_place();
            case K::CallArgs: return take_call_args();
            // Takes all words that are left without looking at them, so a kind listed after it
            // that needs a word would find none.
            case K::Texts: at_ = args_.size(); return std::nullopt;
            case K::MaybeText:
                if (at_ < args_.size()) ++at_;
                return std::nullopt;
            case K::MaybeWithin:
                if (at_ == args_.size()) return std::nullopt;
                if (args_[at_].text != "within") return wrong("expected 'within DEGREES', got '" + shown(args_[at_].text) + "'");
                ++at_;
                return take(K::Number);
            case K::SoundCheck: return take_sound_check();
            case K::Condition: return take_condition();
            default: break;
        }
        if (at_ >= args_.size()) return missing();
        const ScenarioArg& arg = args_[at_];
        if (auto e = check(kind, arg)) return wrong(e->message);
        ++at_;
        return std::nullopt;
    }

    std::optional<LineError> check(ScenarioArgKind kind, const ScenarioArg& arg) {
        const std::string& t = arg.text;
        std::int64_t n = 0;
        double d = 0;
        switch (kind) {
            case K::Path:
                if (t.empty() || t.front() == '/' || t.back() == '/' || t.find("//") != std::string::npos) {
                    return LineError{"'" + shown(t) + "' is not an object path (names joined by '/')"};
                }
                return std::nullopt;
            case K::Word:
                if (t.empty()) return LineError{"an empty name"};
                return std::nullopt;
            case K::Text: return std::nullopt;
            case K::Count:
                if (!parse_int64(t, n) || n < 0) return LineError{"'" + shown(t) + "' is not a frame count (a whole number from 0)"};
                return std::nullopt;
            case K::Int:
                if (!parse_int64(t, n) || n < std::numeric_limits<std::int32_t>::min() ||
                    n > std::numeric_limits<std::int32_t>::max()) {
                    return LineError{"'" + shown(t) + "' is not a 32-bit whole number"};
                }
                return std::nullopt;
            case K::Number:
                if (!parse_float_number(t, d)) return LineError{"'" + shown(t) + "' is not a number"};
                return std::nullopt;
            case K::Seconds:
                // Held as a double, so the float limit does not apply; the bound below does
                // instead.
                if (!parse_number(t, d) || d < 0) return LineError{"'" + shown(t) + "' is not a number of seconds from 0"};
                if (d > kMaxScenarioSeconds) {
                    return LineError{"'" + shown(t) + "' seconds is longer than any run (at most 1e9 seconds)"};
                }
                return std::nullopt;
            case K::Coordinate:
                if (t != "_" && !parse_float_number(t, d)) return LineError{"'" + shown(t) + "' is not a number or _"};
                return std::nullopt;
            case K::Key:
                if (!platform::key_from_name(t)) {
                    return LineError{"unknown key '" + shown(t) + "' (A to Z, SPACE, ESCAPE, UP, DOWN, LEFT, RIGHT)"};
                }
                return std::nullopt;
            case K::Variable:
                if (!ScenarioVariables::type_of(t)) {
                    return LineError{"unknown variable '" + shown(t) +
                                     "' (MaxLevels, soundsEnabled, Sound_Mode, quality_Integer, quality_level, "
                                     "time_scale, listener_volume, targetTime)"};
                }
                return std::nullopt;
            case K::VarValue: {
                // The word before is the variable's name, already accepted by K::Variable; the
                // dereference of type_of() below rests on that.
                const std::string& name = args_[at_ - 1].text;
                if (!ScenarioVariables::parse_value(*ScenarioVariables::type_of(name), t)) {
                    return LineError{"'" + shown(t) + "' is not a value for " + name};
                }
                return std::nullopt;
            }
            case K::Over:
            case K::Within:
                if (t != describe(kind)) return LineError{"expected '" + std::string(describe(kind)) + "', got '" + shown(t) + "'"};
                return std::nullopt;
            case K::Boolean:
                if (t != "true" && t != "false") return LineError{"expected true or false, got '" + shown(t) + "'"};
                return std::nullopt;
            case K::Operation: {
                std::string name;
                if (auto e = split_member(t, type_, name)) return e;
                operation_ = type_->operation(name);
                if (operation_ == nullptr) {
                    std::vector<std::string> names;
                    for (const auto& o : type_->operations) names.push_back(o.name);
                    return LineError{type_->name + " declares no operation '" + shown(name) + "' (it declares: " +
                                     list_of(names) + ")"};
                }
                return std::nullopt;
            }
            case K::Field: {
                std::string name;
                if (auto e = split_member(t, type_, name)) return e;
                // A declared field has its own kind. A type may also accept field names it does
                // not list, and then named_fields_kind gives one kind for all of those.
                if (const platform::DeclaredType::Field* f = type_->field(name)) {
                    field_kind_ = f->kind;
                } else if (type_->named_fields_kind) {
                    field_kind_ = *type_->named_fields_kind;
                } else {
                    std::vector<std::string> names;
                    for (const auto& f2 : type_->fields) names.push_back(f2.name);
                    return LineError{type_->name + " declares no field '" + shown(name) + "' (it declares: " +
                                     list_of(names) + ")"};
                }
                return std::nullopt;
            }
            case K::FieldValue:
                // The field word just before has set field_kind_, and its text is still at at_ - 1
                // for the message.
                if (!platform::DeclaredValue::parse(field_kind_, t)) {
                    return LineError{"'" + shown(t) + "' is not " + std::string(platform::DeclaredValue::name_of(field_kind_)) +
                                     ", the kind of " + args_[at_ - 1].text};
                }
                return std::nullopt;
            default: return std::nullopt;
        }
    }

    std::optional<LineError> take_place() {
        if (at_ >= args_.size()) return missing();
        // Two unquoted numbers are a point and use up two words; anything else has to be a path.
        // An object whose name is a number can still be given by quoting it, because is_number()
        // refuses quoted words: 3 4 is a point, "3" is a path.
        if (at_ + 1 < args_.size() && is_number(args_[at_]) && is_number(args_[at_ + 1])) {
            for (int i = 0; i < 2; ++i) {
                // is_number() accepts any finite double, so the float range is still to be tested:
                // 1e300 gets this far and is refused here.
                if (auto e = check(K::Number, args_[at_])) return wrong(e->message);
                ++at_;
            }
            return std::nullopt;
        }
        if (is_number(args_[at_])) {
            return wrong("'" + shown(args_[at_].text) + "' is a lone number: give a PATH, or X and Y");
        }
        if (auto e = check(K::Path, args_[at_])) return wrong(e->message);
        ++at_;
        return std::nullopt;
    }

    std::optional<LineError> take_call_args() {
        const std::size_t given = args_.size() - at_;
        // The operation's own declaration, not the command table, says how many words follow, so
        // operation_ must have been set by the K::Operation word before. The count is compared
        // first, which lets the loop below index args_ without a bounds test.
        if (given != operation_->args.size()) {
            std::string wanted;
            for (auto kind : operation_->args) wanted += (wanted.empty() ? "" : ", ") + std::string(platform::DeclaredValue::name_of(kind));
            return wrong(type_->name + "." + operation_->name + " takes " + std::to_string(operation_->args.size()) +
                         " argument" + (operation_->args.size() == 1 ? "" : "s") +
                         (wanted.empty() ? "" : " (" + wanted + ")") + ", got " + std::to_string(given));
        }
        for (auto kind : operation_->args) {
            if (!platform::DeclaredValue::parse(kind, args_[at_].text)) {
                return wrong("'" + shown(args_[at_].text) + "' is not " + std::string(platform::DeclaredValue::name_of(kind)));
            }
            ++at_;
        }
        return std::nullopt;
    }

    std::optional<LineError> take_sound_check() {
        if (at_ >= args_.size()) return missing();
        const std::string& what = args_[at_].text;
        ++at_;
        if (what == "playing" || what == "stopped" || what == "loop" || what == "no-loop") return std::nullopt;
        if (what == "volume" || what == "plays") {
            if (at_ >= args_.size()) return wrong("'" + what + "' wants a value after it");
            if (auto e = check(what == "volume" ? K::Number : K::Count, args_[at_])) return wrong(e->message);
            ++at_;
            return std::nullopt;
        }
        return wrong("expected playing, stopped, loop, no-loop, volume V or plays N, got '" + shown(what) + "'");
    }

    // until "LOG TEXT" within S, or until CHECKING-LINE within S.
    std::optional<LineError> take_condition() {
        if (args_.size() < 3) return missing();
        // These two words are not checked here: the method ends with at_ on the first of them and
        // leaves them to the kinds that follow in the command's list.
        const std::size_t end = args_.size() - 2;  // "within S" close the line
        const ScenarioArg& first = args_[at_];
        // Quoting decides: a quoted text is a log text even when it spells a command's name, and a
        // bare word that names no command is a log text too.
        const ScenarioCommand* inner = first.quoted ? nullptr : find_scenario_command(first.text);
        if (inner == nullptr) {
            if (end != at_ + 1) return wrong("waits for one log text or one checking line, then 'within SECONDS'");
            ++at_;
            return std::nullopt;
        }
        if (inner->acting) return wrong("waits for a log text or a checking line; '" + first.text + "' acts");
        ScenarioLine check_line;
        check_line.line = line_.line;
        check_line.command = first.text;
        // For until CHECK A B within 2, where CHECK is a checking command, args_ holds five words
        // and end is 3, so the inner line gets A and B.
        check_line.args.assign(args_.begin() + static_cast<std::ptrdiff_t>(at_) + 1,
                               args_.begin() + static_cast<std::ptrdiff_t>(end));
        check_line.source = line_.source;
        if (auto e = ArgsMatch(*inner, check_line).run()) return LineError{"until " + e->message};
        line_.inner.push_back(std::move(check_line));
        at_ = end;
        return std::nullopt;
    }

    const ScenarioCommand& command_;
    // Only take_condition() changes the line, by adding to its inner lines; the words themselves
    // are left as they are.
    ScenarioLine& line_;
    const std::vector<ScenarioArg>& args_;
    std::size_t at_ = 0;
    const platform::DeclaredType* type_ = nullptr;
    const platform::DeclaredType::Operation* operation_ = nullptr;
    platform::DeclaredValue::Kind field_kind_ = platform::DeclaredValue::Kind::Int;
};

// out stays empty with no error for a blank line or a plain comment, so success alone does not
// mean there is a command.
std::optional<LineError> parse_line(const std::string& text, int number, std::optional<ScenarioLine>& out) {
    std::vector<ScenarioArg> words;
    if (auto e = tokenize(text, words)) return e;
    if (words.empty()) return std::nullopt;
    const ScenarioCommand* command = words.front().quoted ? nullptr : find_scenario_command(words.front().text);
    if (command == nullptr) return LineError{"unknown command '" + shown(words.front().text) + "'"};
    ScenarioLine line;
    line.line = number;
    line.command = words.front().text;
    line.args.assign(words.begin() + 1, words.end());
    // There is at least one word, so a character to start from exists. Blanks at both ends go,
    // with the '\r' of a Windows line end, but a comment after the command stays in the text
    // shown.
    const std::size_t first = text.find_first_not_of(" \t");
    line.source = text.substr(first);
    while (!line.source.empty() && is_space(line.source.back())) line.source.pop_back();
    if (auto e = ArgsMatch(*command, line).run()) return e;
    out = std::move(line);
    return std::nullopt;
}

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) lines.push_back(std::move(raw));
    return lines;
}

// The text after '#' of a comment line, or nothing for a command or blank line.
std::optional<std::string_view> comment_of(std::string_view raw) {
    const std::size_t at = raw.find_first_not_of(" \t\r");
    if (at == std::string_view::npos || raw[at] != '#') return std::nullopt;
    return raw.substr(at + 1);
}

bool blank(std::string_view raw) { return raw.find_first_not_of(" \t\r") == std::string_view::npos; }

// The words after `# NAME` on each header line of that name (the comments
// at the top, before the first command), with the line's number in `at`,
// handed to `read` in turn; the first error it gives ends the look.
template <class Read>
std::optional<LineError> read_header_lines(const std::vector<std::string>& lines, std::string_view name, int& at,
                                           Read read) {
    // Blank lines do not end the header, and neither do `#[...]` lines, which begin with '#' too;
    // the first other line does. A header line further down is then a plain comment.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (blank(lines[i])) continue;
        const auto comment = comment_of(lines[i]);
        if (!comment) return std::nullopt;
        std::string_view c = *comment;
        // find_first_not_of() gives npos for a bare '#', and min() turns that into removing the
        // whole text, not more than there is.
        c.remove_prefix(std::min(c.find_first_not_of(" \t"), c.size()));
        if (!c.starts_with(name)) continue;
        // Set before read is called, since the readers below copy the number into what they build.
        at = static_cast<int>(i) + 1;
        if (auto e = read(words_of(c.substr(name.size())))) return e;
    }
    return std::nullopt;
}

bool good_key(const std::string& k);

// The `# each:` line among the comments at the top, checked.
std::optional<LineError> read_each(const std::vector<std::string>& lines, std::optional<ScenarioEach>& each, int& at) {
    // `# each: level 1 2 -` asks for three runs: one with level 1, one with 2 and one with no
    // value stored. The result is filled only when the whole line is right, and its being filled
    // is also how a second such line is noticed.
    return read_header_lines(lines, "each:", at, [&](std::vector<std::string> words) -> std::optional<LineError> {
        if (each) return LineError{"a second `# each:` line; give one, with every value on it"};
        if (words.size() < 2 || !good_key(words.front())) {
            return LineError{"`# each:` wants a store key and at least one value (`-` for none)"};
        }
        ScenarioEach table;
        table.line = at;
        table.key = words.front();
        for (std::size_t w = 1; w < words.size(); ++w) {
            std::int64_t n = 0;
            const std::string& v = words[w];
            if (v != "-" && (!parse_int64(v, n) || n < std::numeric_limits<std::int32_t>::min() ||
                             n > std::numeric_limits<std::int32_t>::max())) {
                return LineError{"`# each: " + table.key + "` value '" + shown(v) +
                                 "' is neither a 32-bit whole number nor `-`"};
            }
            // Compared as text, as the guards in line_for_run() are too, so 1 and 01 count as
            // different values.
            if (std::find(table.values.begin(), table.values.end(), v) != table.values.end()) {
                return LineError{"`# each: " + table.key + "` lists " + v + " twice"};
            }
            table.values.push_back(v);
        }
        each = std::move(table);
        return std::nullopt;
    });
}

// A store key or a `# then:` name: letters, digits and '_', not a digit first.
bool good_key(const std::string& k) {
    // isdigit and isalnum are undefined for negative values, so each char is cast to unsigned char
    // first. An empty key must be refused before k[0] is looked at.
    if (k.empty() || std::isdigit(static_cast<unsigned char>(k[0]))) return false;
    return std::all_of(k.begin(), k.end(),
                       [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// The `# then:` lines among the comments at the top, checked: a `.then` file
// beside this one, by its plain name (no folder, so that a scenario reaches
// nothing outside its own), and KEY=VALUE pairs.
std::optional<LineError> read_thens(const std::vector<std::string>& lines, const std::string& file,
                                    std::vector<ScenarioThen>& thens, int& at) {
    return read_header_lines(lines, "then:", at, [&](std::vector<std::string> words) -> std::optional<LineError> {
        if (words.empty()) return LineError{"`# then:` wants a .then file beside this one, and KEY=VALUE pairs"};
        const std::string& name = words.front();
        // Five is the length of .then itself, so a name that is only the ending is refused. The
        // backslash is barred along with '/', as it parts folders on Windows.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || !name.ends_with(".then") ||
            name.size() <= 5) {
            return LineError{"`# then: " + shown(name) + "`: give the plain name of a .then file beside this one"};
        }
        ScenarioThen then;
        then.line = at;
        // The file is looked for in the scenario's folder and not in the working directory: for
        // runs/a.txt and b.then this gives runs/b.then.
        then.file = (std::filesystem::path(file).parent_path() / name).string();
        for (std::size_t w = 1; w < words.size(); ++w) {
            const std::string& pair = words[w];
            const std::size_t eq = pair.find('=');
            // Split at the first '=': A=b=c gives the value b=c, and A= an empty one. With no '='
            // at all, min() makes the whole pair the key, and the next test refuses it.
            const std::string key = pair.substr(0, std::min(eq, pair.size()));
            if (eq == std::string::npos || !good_key(key)) {
                return LineError{"`# then: " + shown(name) + "`: '" + shown(pair) + "' is not KEY=VALUE"};
            }
            for (const auto& [k, v] : then.values) {
                if (k == key) return LineError{"`# then: " + shown(name) + "` gives " + key + " twice"};
            }
            then.values.emplace_back(key, pair.substr(eq + 1));
        }
        thens.push_back(std::move(then));
        return std::nullopt;
    });
}

// A `.then` file's text with its values put in; the first `@NAME@` left
// without one is named.
std::optional<LineError> put_in_values(const ScenarioThen& then, std::string& text, int& at) {
    for (const auto& [key, value] : then.values) {
        const std::string token = "@" + key + "@";
        // The search goes on behind the value just put in, so a value that contains its own token,
        // such as A=@A@, is put in once and does not loop for ever.
        for (std::size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + value.size())) {
            text.replace(pos, token.size(), value);
        }
    }
    // A value is a single word and can hold no line break, so the lines counted here are still
    // those of the file.
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        if (text[i] != '@') continue;
        std::size_t end = i + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        // A lone '@', or one with a blank before the next '@', is ordinary text; only a
        // well-formed name between two of them counts as a token left over.
        if (end < text.size() && text[end] == '@' && end > i + 1 && good_key(text.substr(i + 1, end - i - 1))) {
            at = line;
            return LineError{text.substr(i, end - i + 1) + " has no value on its `# then:` line"};
        }
    }
    return std::nullopt;
}

// One raw line as the run for `value` plays it: @KEY@ replaced, a guarded
// line a command or a comment. `changed` tells whether the run made a difference.
std::optional<LineError> line_for_run(const std::string& raw, const std::optional<ScenarioEach>& each,
                                      const std::string* value, std::string& out, bool& changed) {
    // value may be null only when each is empty; the early return below keeps it from being read
    // then. A line that this run leaves out becomes empty text, which parse_line() passes over
    // without an error.
    out = raw;
    changed = false;
    const std::size_t at = raw.find_first_not_of(" \t");
    const bool guarded = at != std::string::npos && raw.compare(at, 2, "#[") == 0;
    if (!each) {
        if (guarded) return LineError{"a `#[...]` line needs a `# each:` line at the top of the file"};
        return std::nullopt;
    }
    const std::string token = "@" + each->key + "@";
    for (std::size_t p = out.find(token); p != std::string::npos; p = out.find(token, p + value->size())) {
        out.replace(p, token.size(), *value);
        changed = true;
    }
    if (!guarded) return std::nullopt;
    const std::size_t open = out.find("#[");
    const std::size_t close = out.find(']', open);
    if (close == std::string::npos) return LineError{"a `#[` line lacks its closing `]`"};
    const std::vector<std::string> listed = words_of(std::string_view(out).substr(open + 2, close - open - 2));
    if (listed.empty()) return LineError{"a `#[]` line lists no value"};
    bool mine = false;
    // The loop goes on after a match, so each listed value is checked even in runs the line does
    // not belong to, and a mistyped one is found whichever run is parsed.
    for (const std::string& v : listed) {
        if (std::find(each->values.begin(), each->values.end(), v) == each->values.end()) {
            return LineError{"`#[` lists " + shown(v) + ", which the `# each: " + each->key + "` line does not"};
        }
        mine = mine || v == *value;
    }
    // With `# each: level 1 2`, the line `#[1] run 5` becomes ` run 5` in the run for 1 and empty
    // text in the run for 2.
    out = mine ? out.substr(close + 1) : std::string();
    changed = true;
    return std::nullopt;
}

// repeat ... end in pairs, and nothing after kill.
std::optional<LineError> check_structure(std::vector<ScenarioLine>& lines, int& at) {
    constexpr std::size_t kDeepest = 100;
    // Positions of the repeats still open, innermost last. The two lines of a pair point at each
    // other by index into lines: a repeat at 0 and its end at 2 get the partners 2 and 0. Adding
    // or removing a line ahead of them after this has run would make those indices wrong.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ScenarioLine& line = lines[i];
        at = line.line;
        if (line.command == "repeat") {
            if (open.size() >= kDeepest) return LineError{"repeat: more than 100 repeats inside each other"};
            open.push_back(i);
        } else if (line.command == "end") {
            if (open.empty()) return LineError{"end without a repeat before it"};
            line.partner = open.back();
            lines[open.back()].partner = i;
            open.pop_back();
        } else if (line.command == "kill") {
            // Only end may follow, so kill can stand inside a repeat as long as it is the last
            // command there.
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[j].command != "end") {
                    at = lines[j].line;
                    return LineError{"nothing runs after kill (line " + std::to_string(line.line) +
                                     "); check what was kept in a second run"};
                }
            }
        }
    }
    if (!open.empty()) {
        at = lines[open.back()].line;
        return LineError{"repeat without an end"};
    }
    return std::nullopt;
}

// value is null exactly when the file has no `# each:` line; the dereferences below rest on that.
ScenarioParseResult parse_run(const std::string& file, const std::vector<std::string>& lines,
                              const std::optional<ScenarioEach>& each, const std::string* value) {
    Scenario scenario;
    scenario.file = file;
    scenario.each = each;
    if (value != nullptr) scenario.each_value = *value;
    const std::string for_run = value != nullptr ? " (in the run with " + ScenarioEach::label(each->key, *value) + ")" : "";
    // The run's value is stored by an extra set-store line in front of all others, so it falls
    // into the prelude, and a set-store written in the file comes after it. It carries the
    // header's line number and skips the argument check, as read_each() has already checked key
    // and value. For `-` nothing is added.
    if (each && *value != "-") {
        ScenarioLine store;
        store.line = each->line;
        store.command = "set-store";
        store.args = {{each->key}, {*value}};
        store.source = "set-store " + each->key + " " + *value;
        scenario.lines.push_back(std::move(store));
    }
    const auto fail = [&](int number, const std::string& message) {
        return platform::Failure{file + ":" + std::to_string(number) + ": " + message};
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        std::string played;
        bool changed = false;
        if (auto e = line_for_run(lines[i], each, value, played, changed)) return fail(number, e->message);
        std::optional<ScenarioLine> line;
        // The run is named only if its value altered the line; otherwise the mistake does not
        // depend on the run.
        if (auto e = parse_line(played, number, line)) return fail(number, e->message + (changed ? for_run : ""));
        if (line) scenario.lines.push_back(std::move(*line));
    }
    int at = 0;
    // Done once all lines are in, the extra one included, because partners are positions in
    // scenario.lines.
    if (auto e = check_structure(scenario.lines, at)) return fail(at, e->message);
    std::size_t prelude = 0;
    while (prelude < scenario.lines.size() && scenario.lines[prelude].command == "set-store") ++prelude;
    scenario.prelude = prelude;
    return scenario;
}

}  // namespace

namespace {

// A `# then:` file named plainly may still be a link: where it really lies,
// links followed, must be the scenario's own folder (or below it), or the
// scenario would reach outside its folder after all. A file that is not
// there is left for the reading to name.
std::optional<std::string> outside_folder(const std::string& scenario, const std::string& then_file) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(std::filesystem::absolute(scenario, error).parent_path(), error);
    if (error) return std::nullopt;
    const std::filesystem::path real = std::filesystem::canonical(then_file, error);
    if (error) return std::nullopt;
    // Compared name by name, not as text: /a/runs is a prefix of the text /a/runs2/x but not of
    // its path. Reaching the end of the folder means that all its names matched.
    const auto [in_folder, in_real] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    if (in_folder == folder.end()) return std::nullopt;
    return "it leads to " + real.string() + ", outside this scenario's folder " + folder.string();
}

// A scenario file's whole text, or what is wrong with reading it.
std::optional<std::string> read_file(const std::string& path, std::string& text) {
    std::error_code ignored;
    // On Linux a directory can be opened like a file and fails only when read, so it is told apart
    // first.
    if (std::filesystem::is_directory(path, ignored)) return path + ": is a directory, not a scenario file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot read the scenario file";
    // Read in pieces, so that an endless source (/dev/zero) stops at the bound.
    char buffer[64 * 1024];
    // The last piece is usually shorter than the buffer: read() then reports failure, but gcount()
    // says how much came. Only a read that brings nothing ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScenarioBytes) return path + ": longer than 16 MiB, which no scenario file is";
    }
    // The end of the file also stops the loop, so bad() is what tells a real read error from it.
    if (in.bad()) return path + ": cannot read the scenario file";
    return std::nullopt;
}

ScenarioParseResult parse_text(const std::string& file, const std::string& text,
                               const std::optional<std::string>& each_value, bool then_file) {
    // An editor's byte-order mark is not part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::vector<std::string> lines =
        split_lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    const auto fail = [&](int line, const std::string& message) {
        return platform::Failure{file + ":" + std::to_string(line) + ": " + message};
    };
    std::optional<ScenarioEach> each;
    int at = 0;
    if (auto e = read_each(lines, each, at)) return fail(at, e->message);
    std::vector<ScenarioThen> thens;
    if (auto e = read_thens(lines, file, thens, at)) return fail(at, e->message);
    // A .then file may have neither header, which also keeps the recursion below to one level.
    if (then_file && each) return fail(each->line, "a .then file plays once, after its run: no `# each:` in it");
    if (then_file && !thens.empty()) {
        return fail(thens.front().line, "a .then file plays once, after its run: no `# then:` in it");
    }
    // Every file to play after the run, read and checked before the game starts.
    for (ScenarioThen& then : thens) {
        std::string then_text;
        if (auto e = outside_folder(file, then.file)) {
            return fail(then.line, "`# then: " + std::filesystem::path(then.file).filename().string() + "`: " + *e);
        }
        if (auto e = read_file(then.file, then_text)) return fail(then.line, "`# then:` " + *e);
        int line = 0;
        if (auto e = put_in_values(then, then_text, line)) {
            return platform::Failure{then.file + ":" + std::to_string(line) + ": " + e->message + " (" + file + ":" +
                                     std::to_string(then.line) + ")"};
        }
        ScenarioParseResult played = parse_text(then.file, then_text, std::nullopt, true);
        if (!played) return played;
        // Shared and constant, so the runs of a table can hold the same parsed file without
        // copying it.
        then.scenario = std::make_shared<const Scenario>(std::move(*played));
    }
    const auto with_thens = [&](ScenarioParseResult run) {
        if (run) run->thens = thens;
        return run;
    };
    if (!each) {
        if (each_value) {
            return platform::Failure{file + ": --each " + shown(*each_value) + ": the file has no `# each:` line"};
        }
        return with_thens(parse_run(file, lines, each, nullptr));
    }
    if (each_value) {
        if (std::find(each->values.begin(), each->values.end(), *each_value) == each->values.end()) {
            return fail(each->line, "--each " + shown(*each_value) + " is not a value of the `# each: " + each->key +
                                        "` line");
        }
        return with_thens(parse_run(file, lines, each, &*each_value));
    }
    // Every run checked; the caller plays them one by one.
    for (const std::string& value : each->values) {
        // Each run is parsed only to find its errors and then dropped. The result below holds the
        // values but no lines; a call with each_value gives the lines of one run.
        ScenarioParseResult run = parse_run(file, lines, each, &value);
        if (!run) return run;
    }
    Scenario table;
    table.file = file;
    table.each = each;
    table.thens = thens;
    return table;
}

}  // namespace

// file names the text in messages and tells in which folder its .then files lie; the scenario text
// itself is not read from it.
ScenarioParseResult parse_scenario_text(const std::string& file, const std::string& text,
                                        const std::optional<std::string>& each_value) {
    return parse_text(file, text, each_value, false);
}

ScenarioParseResult parse_scenario_file(const std::string& path, const std::optional<std::string>& each_value) {
    std::string text;
    if (auto e = read_file(path, text)) return platform::Failure{*e};
    return parse_text(path, text, each_value, false);
}
