/*
 * Divides a fixed grid of rows among the prompt, answer, status, notes, touch list and scene
 * lines. The outer rows are claimed first, then `bottom` moves up as the notes and the touch list
 * take their share, and the scene gets what is left. Text reaches a row only through one helper,
 * which makes it visible and clips it. No state is kept between calls: the wanted scroll comes in
 * and the clamped one goes back.
 */
#include "ScreenLayout.h"

#include <algorithm>

#include "TerminalText.h"

namespace {

// Empty lines inside the text are kept, but a final '\n' adds none: "a\n\nb\n" gives "a", "" and
// "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Lines are told apart only by this wording, so it must match what the screen text prints.
bool TouchLine(const std::string& line) {
    return line.rfind("  touch ", 0) == 0 || line.rfind("  drop on ", 0) == 0 ||
           (line.rfind("  (", 0) == 0 && line.find("more kinds of object to touch") != std::string::npos);
}

}  // namespace

ScreenLayout::Rows ScreenLayout::Lay(const Content& content, int height, int width) {
    Rows out;
    height = std::max(height, 1);
    width = std::max(width, 1);
    out.rows.assign(static_cast<std::size_t>(height), std::string());
    // Line breaks are not kept, so a '\n' in an answer shows as ^J instead of breaking the row.
    auto put = [&](int row, const std::string& text) {
        if (row >= 0 && row < height)
            out.rows[static_cast<std::size_t>(row)] = TerminalText::Clip(TerminalText::Visible(text, false), width);
    };

    // Fixed rows: the prompt at the bottom, the answer above it, the status at the top.
    const int promptRow = height - 1;
    const std::string prompt = content.prompt + content.input;
    // A long line being typed shows its end.
    std::string shown = TerminalText::Visible(prompt, false);
    // One column stays free for the cursor. Continuation bytes go together with their lead byte,
    // so the rest still starts on a whole character.
    while (TerminalText::Width(shown) > width - 1 && !shown.empty()) {
        std::size_t cut = 1;
        while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
        shown.erase(0, cut);
    }
    put(promptRow, shown);
    out.cursorRow = promptRow;
    out.cursorColumn = std::min(TerminalText::Width(shown), width - 1);
    if (height < 2) return out;
    const int answerRow = height - 2;
    put(answerRow, content.answer);
    if (height < 3) return out;
    out.statusRow = 0;
    put(0, content.status);

    // Between them: the notes, the touch list and the scene's lines.
    int top = 1, bottom = answerRow;  // rows [top, bottom) are free
    // At height 10, rows 1 to 7 are free, so 7 / 3 allows two notes: the newest two, older one
    // first.
    const int notes = std::min<int>({static_cast<int>(content.notes.size()), kMostNotes, (bottom - top) / 3});
    for (int i = 0; i < notes; ++i)
        put(bottom - notes + i, content.notes[content.notes.size() - static_cast<std::size_t>(notes - i)]);
    bottom -= notes;

    std::vector<std::string> scene, touch;
    for (const std::string& line : Lines(content.screen)) (TouchLine(line) ? touch : scene).push_back(line);
    const int room = bottom - top;
    int touchRows = std::min<int>(static_cast<int>(touch.size()), std::max(room / 3, room > 0 ? 1 : 0));
    // A short scene gives its spare rows to the touch list.
    if (static_cast<int>(scene.size()) < room - touchRows)
        touchRows = std::min<int>(static_cast<int>(touch.size()), room - static_cast<int>(scene.size()));
    for (int i = 0; i < touchRows; ++i) {
        // The marker uses up a row, so its count includes the line it replaces: 10 lines in 6 rows
        // show 5 and "5 more".
        const bool last = i == touchRows - 1 && static_cast<int>(touch.size()) > touchRows;
        put(bottom - touchRows + i,
            last ? "  (" + std::to_string(touch.size() - static_cast<std::size_t>(i)) + " more places to touch)"
                 : touch[static_cast<std::size_t>(i)]);
    }
    bottom -= touchRows;

    const int sceneRows = bottom - top;
    const int lines = static_cast<int>(scene.size());
    const int most = std::max(0, lines - sceneRows);
    out.scroll = std::clamp(content.scroll, 0, most);
    if (sceneRows <= 0) return out;
    int first = out.scroll;
    int row = top;
    if (first > 0 && sceneRows >= 2) {
        // With 30 lines, 12 rows and scroll 5, this says 6 above and continues at index 6; the
        // last row then holds index 16 and says 14 more.
        ++first;  // the marker takes the place of a line
        put(row++, "  ... " + std::to_string(first) + " lines above (PgUp)");
    }
    for (int i = first; i < lines && row < bottom; ++i, ++row) {
        const bool cut = row == bottom - 1 && i < lines - 1 && sceneRows >= 2;
        put(row, cut ? "  ... " + std::to_string(lines - i) + " more lines (PgDn)" : scene[static_cast<std::size_t>(i)]);
    }
    return out;
}
