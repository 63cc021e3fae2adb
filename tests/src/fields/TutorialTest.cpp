/** @file TutorialTest.cpp Which tutorial row has its say: the level's names, the field's order, waiting, holding back and dropping. */
#include "fields/CTutorial.h"

#include "Engine/CEntity.h"

#include <gtest/gtest.h>

using namespace TarnFramework;

namespace {

using Answer = CTutorial::Answer;

// There are three rows named "one", "two" and "three". Each row's target callback appends its id
// to asked. Row 1 always answers Wait and row 3 always answers Drop. Row 2 reads second each time,
// so a test can change its answer after setup.
struct TutorialRows {
    Brannok::CEntity field;
    CTutorial tutorial{field};
    Answer second = Answer::Wait;
    std::vector<int> asked;  // the rows asked for their target, in turn

    TutorialRows()
    {
        auto row = [this](int id, Answer* answer, Answer fixed) -> CTutorial::SRow {
            return {id, id == 1 ? "one" : id == 2 ? "two" : "three", nullptr, [this, id, answer, fixed](CTutorial::SArrows&) {
                        asked.push_back(id);
                        return answer ? *answer : fixed;
                    }};
        };
        tutorial.SetRows({row(1, nullptr, Answer::Wait), row(2, &second, Answer::Wait), row(3, nullptr, Answer::Drop)});
    }
};

// Only named rows are due, and the unknown name is skipped. Run asks row 1 before row 3 although
// the names listed row 3 first. The waiting row 1 stays due, the dropped row 3 does not, and
// LastShown stays at -1.
TEST(TutorialTest, OnlyTheNamedRowsAreDueAndTheyAreAskedInTheFieldsOrder)
{
    TutorialRows rows;
    rows.tutorial.Ask({"three", "nonsense", "one"});
    EXPECT_EQ(rows.tutorial.AskedCount(), 2u) << "a name of no row is ignored";
    EXPECT_TRUE(rows.tutorial.IsDue(1));
    EXPECT_FALSE(rows.tutorial.IsDue(2));
    rows.tutorial.Run();
    EXPECT_EQ(rows.asked, (std::vector<int>{1, 3})) << "a waiting row lets the next one try";
    EXPECT_TRUE(rows.tutorial.IsDue(1));
    EXPECT_FALSE(rows.tutorial.IsDue(3)) << "a row whose target is gone is dropped";
    EXPECT_EQ(rows.tutorial.LastShown(), -1);
}

// When row 2 answers Hold, Run stops after asking rows 1 and 2, leaving row 3 due. Offer(3) asks
// only row 3, which drops itself, so a second Offer asks nothing. Forget clears the asked state.
TEST(TutorialTest, AHoldingRowKeepsTheRowsAfterItWaitingAndOfferAsksOneRowOnly)
{
    TutorialRows rows;
    rows.tutorial.AskAll();
    rows.second = Answer::Hold;
    rows.tutorial.Run();
    EXPECT_EQ(rows.asked, (std::vector<int>{1, 2}));
    EXPECT_TRUE(rows.tutorial.IsDue(3));
    rows.asked.clear();
    rows.tutorial.Offer(3);
    EXPECT_EQ(rows.asked, std::vector<int>{3});
    EXPECT_FALSE(rows.tutorial.IsDue(3));
    rows.tutorial.Offer(3);
    EXPECT_EQ(rows.asked, std::vector<int>{3}) << "a row no longer due is not asked again";
    rows.tutorial.Forget();
    EXPECT_FALSE(rows.tutorial.Asked());
}

}  // namespace
