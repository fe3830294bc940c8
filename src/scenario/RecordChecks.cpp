/*
 * Searches the lists of what the game has sent out against one scenario line, and answers with
 * nothing on a pass or with an expected and found pair on a failure. Four cursors in the context,
 * for the log, the events, the ad requests and the addresses, remember how far matching has got. A
 * check that finds what it wants moves its cursor just past it, while a failed check or a check
 * for absence leaves the cursor alone and so can be asked again over the same stretch. The lists
 * themselves are only read here, so the cursors are what makes the order of a scenario's lines
 * matter.
 */
#include "scenario/RecordChecks.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "scenario/ObservedServices.h"
#include "scenario/RequestPattern.h"
#include "scenario/ScenarioContext.h"
#include "scenario/TextPattern.h"

namespace {

using Outcome = std::optional<ScenarioFailure>;

// A failure quotes at most this many items, the latest ones, and only counts the earlier ones.
constexpr std::size_t kShownEntries = 8;

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The texts after `from` that a failed search looked at, newest last.
std::string listing(const std::vector<std::string>& items, std::size_t from, const std::string& what) {
    if (from >= items.size()) return "no " + what + " since the last match";
    std::string out = std::to_string(items.size() - from) + " " + what + " since the last match:";
    std::size_t start = from;
    // With 12 items and from at 2 there are 10 to report: start becomes 4, the text says 2
    // earlier, and the last 8 are quoted.
    if (items.size() - from > kShownEntries) {
        start = items.size() - kShownEntries;
        out += " ... " + std::to_string(start - from) + " earlier,";
    }
    for (std::size_t i = start; i < items.size(); ++i) out += (i > start ? ", " : " ") + quoted(items[i]);
    return out;
}

// The result has its own numbering, so a cursor into the log cannot index it; log_has applies its
// cursor here and then lists the result from 0.
std::vector<std::string> texts_at(const std::vector<platform::LogEntry>& entries, std::size_t from,
                                  platform::LogLevel level) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (entries[i].level == level) out.push_back(entries[i].text);
    }
    return out;
}

// The next item matching, from the cursor on; moves the cursor past it.
template <class Match>
Outcome next_in(const std::vector<std::string>& items, std::size_t& cursor, Match matches, const std::string& expected,
                const std::string& what) {
    // Items passed over on the way to a match are given up too: with a, b, c and the cursor at 0,
    // finding b sets it to 2, and a later search for a fails.
    for (std::size_t i = cursor; i < items.size(); ++i) {
        if (matches(items[i])) {
            cursor = i + 1;
            return std::nullopt;
        }
    }
    return ScenarioFailure{expected, listing(items, cursor, what)};
}

}  // namespace

// One cursor serves both levels: matching an error at index 5 moves it to 6, so a plain entry at
// index 3 can no longer be found afterwards.
Outcome RecordChecks::log_has(const ScenarioLine& line, ScenarioContext& c, platform::LogLevel level) {
    const auto& entries = c.game().log.entries();
    const TextPattern pattern(line.args[0]);
    for (std::size_t i = c.log_cursor; i < entries.size(); ++i) {
        if (entries[i].level == level && pattern.matches(entries[i].text)) {
            c.log_cursor = i + 1;
            return std::nullopt;
        }
    }
    const bool plain = level == platform::LogLevel::Plain;
    const std::size_t from = std::min(c.log_cursor, entries.size());
    std::string found = listing(texts_at(entries, from, level), 0, plain ? "plain entries" : "error entries");
    // The usual slip: the right text at the other level.
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (entries[i].level != level && pattern.matches(entries[i].text)) {
            found += std::string("; there is an ") + (plain ? "error" : "plain") + " entry " + quoted(entries[i].text);
            break;
        }
    }
    return ScenarioFailure{std::string(plain ? "a plain" : "an error") + " log entry " + pattern.describe(), found};
}

// Looks at entries of both levels, unlike log_has, so the text must be absent from plain and error
// entries alike.
Outcome RecordChecks::log_lacks(const ScenarioLine& line, ScenarioContext& c) {
    const auto& entries = c.game().log.entries();
    const TextPattern pattern(line.args[0]);
    for (std::size_t i = c.log_cursor; i < entries.size(); ++i) {
        if (pattern.matches(entries[i].text)) {
            return ScenarioFailure{"no log entry " + pattern.describe() + " since the last match",
                                   std::string(entries[i].level == platform::LogLevel::Plain ? "plain" : "error") +
                                       " entry " + quoted(entries[i].text)};
        }
    }
    return std::nullopt;
}

Outcome RecordChecks::event_sent(const ScenarioLine& line, ScenarioContext& c) {
    const std::string& name = line.args[0].text;
    return next_in(
        c.game().analytics.events(), c.event_cursor, [&](const std::string& e) { return e == name; },
        "analytics event " + quoted(name), "events");
}

Outcome RecordChecks::ad_requested(const ScenarioLine& line, ScenarioContext& c) {
    const RequestPattern pattern(line.args[0].text);
    return next_in(
        c.game().ads.requests(), c.ad_cursor, [&](const std::string& r) { return pattern.matches(r); },
        "ad request " + quoted(line.args[0].text), "ad requests");
}

Outcome RecordChecks::ad_not_requested(const ScenarioLine& line, ScenarioContext& c) {
    const RequestPattern pattern(line.args[0].text);
    const auto& requests = c.game().ads.requests();
    // The cursor stays put on a pass, so the requests looked at here can still be matched by a
    // later ad_requested or ads_exactly.
    for (std::size_t i = c.ad_cursor; i < requests.size(); ++i) {
        if (pattern.matches(requests[i])) {
            return ScenarioFailure{"no ad request " + quoted(line.args[0].text) + " since the last match",
                                   "ad request " + quoted(requests[i])};
        }
    }
    return std::nullopt;
}

Outcome RecordChecks::url_opened(const ScenarioLine& line, ScenarioContext& c) {
    const std::string& address = line.args[0].text;
    return next_in(
        c.game().opener.addresses(), c.url_cursor, [&](const std::string& a) { return a == address; },
        "address " + quoted(address) + " handed to the opener", "addresses");
}

namespace {

// No item since the cursor that the line's text names (or none at all).
Outcome none_since(const ScenarioLine& line, const std::vector<std::string>& items, std::size_t cursor,
                   const std::string& what_one, const std::string& what_all) {
    // This must be settled before args[0] is read, since a line without a name has no args[0];
    // then the first item past the cursor is already a failure.
    const bool any = line.args.empty();
    for (std::size_t i = cursor; i < items.size(); ++i) {
        if (any || items[i] == line.args[0].text) {
            return ScenarioFailure{"no " + (any ? what_all : what_one + " " + quoted(line.args[0].text)) +
                                       " since the last match",
                                   what_one + " " + quoted(items[i])};
        }
    }
    return std::nullopt;
}

}  // namespace

Outcome RecordChecks::event_not_sent(const ScenarioLine& line, ScenarioContext& c) {
    return none_since(line, c.game().analytics.events(), c.event_cursor, "event", "event");
}

Outcome RecordChecks::url_not_opened(const ScenarioLine& line, ScenarioContext& c) {
    return none_since(line, c.game().opener.addresses(), c.url_cursor, "address", "address");
}

Outcome RecordChecks::ads_exactly(const ScenarioLine& line, ScenarioContext& c) {
    const auto& requests = c.game().ads.requests();
    // The cap keeps the unsigned subtractions below from wrapping round to a huge count.
    const std::size_t from = std::min(c.ad_cursor, requests.size());
    std::string expected = line.args.empty() ? "no ad requests" : "exactly these ad requests:";
    for (const ScenarioArg& a : line.args) expected += " " + quoted(a.text);
    expected += " since the last match";
    // With 5 requests and the cursor at 3, a line of two patterns has the right count, and they
    // are held against requests 3 and 4. Unequal counts skip the loop, which keeps the index
    // inside the list.
    bool same = requests.size() - from == line.args.size();
    for (std::size_t i = 0; same && i < line.args.size(); ++i) {
        same = RequestPattern(line.args[i].text).matches(requests[from + i]);
    }
    if (!same) return ScenarioFailure{expected, listing(requests, from, "ad requests")};
    c.ad_cursor = requests.size();
    return std::nullopt;
}
