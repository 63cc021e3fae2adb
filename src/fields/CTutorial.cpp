/** @file CTutorial.cpp Which tutorial row is due, and opening its message. */
#include "fields/CTutorial.h"

#include "dialogs/CHintScreen.h"

namespace TarnFramework {

// Ask replaces any earlier request, because due is cleared first. Each name marks every row
// carrying that helpName, so two rows that share a name both become due. A name that matches no
// row adds no entry.
void CTutorial::Ask(const std::vector<std::string>& helpNames)
{
    due.clear();
    for (const std::string& name : helpNames)
        for (const SRow& row : rows)
            if (name == row.helpName)
                due[row.id] = true;
}

// Every row gets a true entry, whatever its helpName, so the rows' names do not matter here.
void CTutorial::AskAll()
{
    due.clear();
    for (const SRow& row : rows)
        due[row.id] = true;
}

// A row that was never asked has no entry, so it reads as not due, the same as a row that was
// already shown or dropped (entry false). Those false entries stay in the map, so Asked() and
// AskedCount() still count them.
bool CTutorial::IsDue(int id) const
{
    auto found = due.find(id);
    return found != due.end() && found->second;
}

// Linear search; if two rows share an id, the first one in the rows' order wins.
const CTutorial::SRow* CTutorial::Row(int id) const
{
    for (const SRow& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Writes false and creates the entry if it is missing, so dropping an id that was never asked
// still makes Asked() true.
void CTutorial::Drop(int id) { due[id] = false; }

void CTutorial::Show(int id, const SArrows& arrows)
{
    // The row is marked done before the null checks, so an id with no row or no text key is used
    // up without opening anything. lastShown changes only when a message really opens.
    const SRow* row = Row(id);
    due[id] = false;
    if (!row || !row->textKey)
        return;
    lastShown = id;
    // Over the play screen that holds the field's level screen, so that it outlives neither.
    Brannok::CEntity* playScreen = field.parent ? field.parent->parent : nullptr;
    CHintScreen::OpenMessage(row->textKey, kMessageLayer, playScreen, {arrows.x1, arrows.y1}, {arrows.x2, arrows.y2},
                             0);
}

// The target is called anew on every turn, so it judges live field state; it fills the arrows only
// for Show. Show, Drop and Hold all return true and end a Run pass, which is how a held row keeps
// later rows back. Only Wait returns false and lets Run try the next row.
bool CTutorial::HaveSay(const SRow& row)
{
    SArrows arrows;
    switch (row.target(arrows)) {
    case Answer::Show: Show(row.id, arrows); return true;
    case Answer::Drop: Drop(row.id); return true;
    case Answer::Hold: return true;
    case Answer::Wait: return false;
    }
    return false;
}

// At most one row acts per call. Example: rows A answers Wait, B answers Hold, C would Show. A is
// passed over, B ends the pass, and C gets no turn until B changes its answer.
void CTutorial::Run()
{
    for (const SRow& row : rows)
        if (IsDue(row.id) && HaveSay(row))
            return;
}

// Ignores the order and any earlier held row; a row that is not due or not found is left alone.
void CTutorial::Offer(int id)
{
    if (const SRow* row = Row(id); row && IsDue(id))
        HaveSay(*row);
}

}  // namespace TarnFramework
