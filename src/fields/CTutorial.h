/** @file CTutorial.h A field's tutorial: the messages its level asks for, each shown once, one at a time, in the field's order. */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Brannok {
class CEntity;
}

namespace TarnFramework {

class CTutorial {
public:
    // Over the level and its HUD, under the play menu.
    static constexpr float kMessageLayer = 50.0f;

    // Where a message points: one place, or two (the second at 0, 0 is none).
    struct SArrows {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    // What a row says when its turn comes: its message opens now; it waits and lets the rows after it
    // try; it waits and holds them back too; or its target is gone for good and it is dropped.
    enum class Answer { Show, Wait, Hold, Drop };
    struct SRow {
        int id;
        const char* helpName;  // as the level's help list names it
        const char* textKey;   // the message's string
        // Sets the arrows when it answers Show.
        std::function<Answer(SArrows& arrows)> target;
    };

    explicit CTutorial(Brannok::CEntity& field) : field(field) {}

    // The field's rows, in the order their messages may show.
    void SetRows(std::vector<SRow> newRows) { rows = std::move(newRows); }
    // The rows the level names become due; names of no row are ignored.
    void Ask(const std::vector<std::string>& helpNames);
    // Every row is due (a field whose messages the level does not choose).
    void AskAll();
    // Nothing is due any more, nothing was asked (a bot plays without messages).
    void Forget() { due.clear(); }

    bool Asked() const { return !due.empty(); }
    size_t AskedCount() const { return due.size(); }
    bool IsDue(int id) const;
    // The row whose message opened last, -1 before any.
    int LastShown() const { return lastShown; }

    // The row's message opens with these arrows, under the level's play screen; the row is done.
    void Show(int id, const SArrows& arrows);
    void Drop(int id);
    // The first due row in order that does not wait has its say.
    void Run();
    // The row has its say now, if it is due, whatever its place in the order.
    void Offer(int id);

private:
    const SRow* Row(int id) const;
    // False when the row waits.
    bool HaveSay(const SRow& row);

    Brannok::CEntity& field;
    std::vector<SRow> rows;
    // Asked rows: true while still to show.
    std::map<int, bool> due;
    int lastShown = -1;
};

}  // namespace TarnFramework
