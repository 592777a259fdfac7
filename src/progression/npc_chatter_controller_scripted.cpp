// Scripted lines: a given text said line by line in the controller's bubble, each line in a fresh
// bubble and 0.8 s apart, and the reservation and suppression that keep the automatic chatter
// quiet meanwhile. Times are seconds of the game clock.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/time.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_controller.h"

namespace game {

namespace {

constexpr std::string_view kBlank = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
    // The result is a view into the caller's text, not a copy. Once a first visible character is
    // found, the search from the end must find one too: "  hi " gives positions 2 and 3, so length
    // 2.
    const auto first = s.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

bool NpcChatterController::SuppressAutomaticChatter() const {
    // The flag holds until it is changed, while the reservation runs out by itself when the clock
    // reaches its end.
    return suppressAutomaticChatter || rt::Time::time() < authoredReservationUntil;
}

void NpcChatterController::SpeakAuthoredLine(std::string_view text, float duration) {
    if (Trim(text).empty()) return;
    EnsureDefinition();
    std::vector<std::string> lines;
    // The last piece has no newline, so the failed search is capped at the text's size, and end +
    // 1 then ends the loop. "a\n\nb" yields "a", an empty piece that is skipped, and "b".
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view piece = text.substr(at, end - at);
        // A piece of blanks only shows nothing: it counts as empty.
        if (!Trim(piece).empty()) lines.emplace_back(piece);
        at = end + 1;
    }
    // At least 1, because the text was found not to be blank, so the division below is never by
    // zero.
    const float count = static_cast<float>(lines.size());
    authoredLines = std::move(lines);
    authoredLineIndex = 0;
    playerWasNear = definition && IsPlayerWithin(definition->speakRadius);
    ClearPendingReactions();
    // The total time is shared equally, with a minimum per line. Three lines over 6 s get 2 s each
    // if the minimum allows it, and the cooldown then covers 3 * 2 + 2 * 0.8 = 7.6 s.
    authoredDuration = std::max(duration / count, kAuthoredMinLineSec);
    const float now = rt::Time::time();
    globalCooldownUntil = now + authoredDuration * count + AuthoredLineGap * (count - 1.0f);
    ShowNextAuthoredLine();
}

void NpcChatterController::ShowNextAuthoredLine() {
    if (!authoredLines || authoredLineIndex >= static_cast<int>(authoredLines->size())) return;
    if (!AcquireBubbleForShow()) {
        // Without a bubble the rest of the script is given up, not retried.
        authoredLines.reset();
        authoredLineUntil = 0.0f;
        return;
    }
    NpcChatterBubble* b = bubble.get();
    authoredLineUntil = rt::Time::time() + authoredDuration;
    const NpcChatterDefinition& d = *definition;
    b->AssignTo(this, &gameObject(), ResolveHeadYOffset(), d.bubbleWidth, d.farRadius, d.ignoreDistanceFade,
                b->AcquireSeq());
    const std::string line(Trim((*authoredLines)[static_cast<std::size_t>(authoredLineIndex)]));
    ++authoredLineIndex;
    b->Show(line, authoredDuration);
}

void NpcChatterController::StepAuthoredLines(bool& frameEnds) {
    if (!authoredLines) return;
    const float now = rt::Time::time();
    frameEnds = true;
    if (now < authoredLineUntil) return;
    // Zero means that no line is showing, so the bubble is released and the gap started once per
    // line.
    if (authoredLineUntil > 0.0f) {
        authoredLineUntil = 0.0f;
        ReleaseBubble();
        authoredNextAt = now + AuthoredLineGap;
    }
    if (authoredLineIndex < static_cast<int>(authoredLines->size())) {
        if (now >= authoredNextAt) ShowNextAuthoredLine();
        return;
    }
    authoredLines.reset();
    // The script ended in this call, so the caller's frame may go on.
    frameEnds = false;
}

void NpcChatterController::ReserveAuthoredDialogue(float seconds, bool dismissAmbient) {
    // Taking the maximum means a short request can't cut a longer one: with a reservation until
    // 20, asking for 5 s at 12 leaves 20.
    authoredReservationUntil = std::max(authoredReservationUntil, rt::Time::time() + seconds);
    // A running script uses the same bubble, so hiding it here would cut off the scripted line.
    if (!dismissAmbient || authoredLines) return;
    HandlePanelOpened();
}

}  // namespace game
