// Clue panels inside a world: label layout and band figures for a band whose tile is not one
// unit, the own image hidden at start, label colours that always follow the board (also while
// the labels' fade animation runs and with changes 50 ms apart), and no theme keeping colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Clues.h"
#include "model/LevelsController.h"
#include "play/CellWithNumber.h"
#include "play/ClueColors.h"
#include "play/GameplayController.h"
#include "play/LeftPanel.h"
#include "play/TopPanel.h"
#include "tests/play/OnePuzzleCatalogue.h"

namespace {

// Builds a row panel and a column panel over a small 5 x 4 puzzle and checks where their labels
// land, how the bands are scaled and which colour each number shows. The fixture makes the world,
// puzzle, label template, panels and colour source; a test then calls Build to create the labels
// and Refresh to colour them from the level's progress. Expected colours come from Reference, a
// second reading of the done rule kept apart from the colouring that the panels run. The world
// moves on solely through explicit ticks, so a test decides how far a fade has run when it looks.
constexpr engine::Color DONE{0.1f, 0.7f, 0.2f, 1};
// Both colours have alpha 1, which the board check relies on when it sets the shown alpha to 1
// before comparing.
constexpr engine::Color NOT_DONE{0.2f, 0.2f, 0.3f, 1};
// At this step three ticks are 50 ms and the 0.15 s fade lasts nine.
constexpr float FRAME = 1.0f / 60;

// The same fade as the game's labels: only the alpha of the text is animated.
std::shared_ptr<const engine::AnimatorController> Fade() {
    auto show = std::make_shared<engine::AnimationClip>("show", 0.15f);
    show->Alpha("", {{0, 0}, {0.15f, 1}});
    auto hide = std::make_shared<engine::AnimationClip>("hide", 0.15f);
    hide->Alpha("", {{0, 1}, {0.15f, 0}});
    auto c = std::make_shared<engine::AnimatorController>();
    // The default state has no clip, so a label's alpha stays as set until its panel is first
    // shown or hidden.
    c->AddState("idle", nullptr).AddState("show", show).AddState("hide", hide);
    c->SetDefaultState("idle");
    c->AddAnyStateTransition("show", "show").AddAnyStateTransition("hide", "hide");
    return c;
}

CellWithNumber* MakeLabel(engine::GameObject& parent) {
    auto* o = engine::GameObject::Create("CellWithNumber");
    o->SetParent(&parent, false);
    auto* text = o->AddComponent<engine::Text>();
    // White is neither DONE nor NOT_DONE, so a label that never gets coloured fails the colour
    // check instead of passing by chance.
    text->SetColor(engine::Color::White());
    o->AddComponent<engine::Animator>()->SetController(Fade());
    auto* label = o->AddComponent<CellWithNumber>();
    label->textNumber = text;
    return label;
}

// An independent reading of the done rule, straight from the clue and the player's row.
std::vector<bool> Reference(const std::vector<int>& c, std::vector<int> p) {
    // The row is taken by value because the forward pass clears the runs it uses. Clue {2, 2}
    // against runs {2}: the first 2 takes the run and leaves 0, so the backward pass finds nothing
    // for the second 2 and the result is done, not done.
    std::vector<bool> done(c.size(), false);
    for (std::size_t t = 0; t < c.size() && t < p.size(); ++t) {
        if (c[t] == 0) {
            done[t] = true;
        } else if (p[t] != 0 && p[t] == c[t]) {
            done[t] = true;
            p[t] = 0;
        } else {
            // Numbers are matched by position, so after the first mismatch nothing further can be
            // settled from this side. An undecided cell leaves a 0 in the runs and stops the pass
            // in the same way.
            break;
        }
    }
    // The second pass lines both lists up at their ends, so their lengths may differ. Clue {3, 1}
    // against runs {0, 3, 1} fails at once from the start, yet from the end 1 meets 1 and 3 meets
    // 3, and both are done.
    for (std::size_t s = 0; s < c.size() && s < p.size(); ++s) {
        const std::size_t ci = c.size() - 1 - s;
        const int a = c[ci];
        const int b = p[p.size() - 1 - s];
        if (a == 0 || (b != 0 && b == a))
            done[ci] = true;
        else
            break;
    }
    return done;
}

class CluePanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        world = std::make_unique<engine::World>();
        // Width comes first, then height; the solution is one string of rows from top to bottom,
        // so cell (i, j) is character i * 5 + j. The 20 zeros are an undecided board.
        level = MakeOnePuzzleCatalogue(5, 4,
                                       "11111"
                                       "10101"
                                       "00000"
                                       "01101",
                                       std::string(20, '0'));
        // Only the label template is needed; the controller itself never starts.
        auto* controller =
            engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        controller->SetEnabled(false);
        // Has to be set before Build, when the panels create their labels.
        controller->templateCellWithNumber = &MakeLabel;

        // The tiles are not one unit in size, so a scale that forgets to divide by the tile gives
        // a wrong figure in the layout test.
        left = MakePanel<LeftPanel>("LeftPanel", {4, 8});
        top = MakePanel<TopPanel>("TopPanel", {8, 4});
        SetClueColorSource([](engine::Color& d, engine::Color& n) {
            d = DONE;
            n = NOT_DONE;
            return true;
        });
    }

    void TearDown() override {
        // The colour source is set through a free function and outlives the fixture, so it is
        // cleared to keep it from leaking into the next test.
        SetClueColorSource(nullptr);
        world.reset();
    }

    template <typename Panel>
    Panel* MakePanel(const char* name, engine::Vector2 band) {
        auto* o = engine::GameObject::Create(name);
        o->AddComponent<engine::Image>();
        // An animator of the panel's own, which hiding and showing the labels must leave alone.
        o->AddComponent<engine::Animator>()->SetController(Fade());
        auto* b = engine::GameObject::Create("Gradient");
        b->SetParent(o, false);
        auto& rt = b->rectTransform();
        // With both anchors on one point the size delta is the size itself, so the band starts at
        // exactly the given tile whatever the panel measures.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(band);
        auto* panel = o->AddComponent<Panel>();
        panel->rtGradient = b->AddComponent<engine::Image>();
        return panel;
    }

    void Build() {
        int maxLeft = 0, maxTop = 0;
        // Cells of 100 units give the round figures of the layout test: 3 x 4 cells for the rows,
        // 5 x 2 for the columns.
        left->SetNumbers(RowClues(*level, maxLeft), 100);
        top->SetNumbers(ColumnClues(*level, maxTop), 100);
    }

    void Refresh() {
        left->RefreshCellsColor();
        top->RefreshCellsColor();
    }

    // Every label of both panels against the reference reading of the current progress.
    void ExpectColoursFollowTheBoard(const std::string& when) {
        // Solution and progress are read by the same functions; the last argument is true for
        // progress, where undecided cells must leave zeros that hold runs apart from the line's
        // ends.
        const ClueLines rc = RowStateLines(level->result, level->w, level->h, false);
        const ClueLines rp = RowStateLines(level->progress, level->w, level->h, true);
        const ClueLines cc = ColumnStateLines(level->result, level->w, level->h, false);
        const ClueLines cp = ColumnStateLines(level->progress, level->w, level->h, true);
        // A failed ASSERT leaves just this lambda, so a size mismatch in the rows still lets the
        // columns be checked. The size checks come before the indexing they protect.
        auto check = [&](const auto& labels, const ClueLines& c, const ClueLines& p, char what) {
            ASSERT_EQ(labels.size(), c.size());
            for (std::size_t l = 0; l < c.size(); ++l) {
                const auto done = Reference(c[l], p[l]);
                ASSERT_EQ(labels[l].size(), c[l].size());
                for (std::size_t t = 0; t < done.size(); ++t) {
                    engine::Color shown = labels[l][t]->textNumber->color();
                    shown.a = 1;  // the fade owns the alpha
                    EXPECT_EQ(shown, done[t] ? DONE : NOT_DONE)
                        << what << " line " << l << " number " << t << " " << when;
                }
            }
        };
        check(left->labels, rc, rp, 'r');
        check(top->labels, cc, cp, 'c');
    }

    std::unique_ptr<engine::World> world;
    LevelInfo* level = nullptr;
    LeftPanel* left = nullptr;
    TopPanel* top = nullptr;
};

TEST_F(CluePanelsTest, LayoutAndBandFromTheBandsOwnTile) {
    Build();
    // Rows: [5], [1 1 1], [0], [2 1]; the widest row has 3 numbers.
    EXPECT_EQ(left->GetSize(), (engine::Vector2{300, 400}));
    ASSERT_EQ(left->labels.size(), 4u);
    ASSERT_EQ(left->labels[1].size(), 3u);
    // Rows are aligned right and y counts from the bottom: x = (3 - count + t) * 100 and y = (3 -
    // row) * 100. The lone 5 of row 0 lands at (200, 300), the 2 of row 3 at (100, 0).
    EXPECT_EQ(left->labels[0][0]->GetPosition(), (engine::Vector2{200, 300}));
    EXPECT_EQ(left->labels[1][0]->GetPosition(), (engine::Vector2{0, 200}));
    EXPECT_EQ(left->labels[1][2]->GetPosition(), (engine::Vector2{200, 200}));
    EXPECT_EQ(left->labels[2][0]->textNumber->text(), "0");
    EXPECT_EQ(left->labels[3][0]->textNumber->text(), "2");
    EXPECT_EQ(left->labels[3][0]->GetPosition(), (engine::Vector2{100, 0}));
    EXPECT_EQ(left->labels[3][1]->GetSize(), (engine::Vector2{100, 100}));
    // Columns: [2], [1 1], [2 1], [1], [2 1]; the busiest has 2 numbers.
    EXPECT_EQ(top->GetSize(), (engine::Vector2{500, 200}));
    ASSERT_EQ(top->labels.size(), 5u);
    ASSERT_EQ(top->labels[2].size(), 2u);
    EXPECT_EQ(top->labels[2][0]->textNumber->text(), "2");
    // Columns are stacked down to the board: y = (count - 1 - t) * 100, so the first of two
    // numbers sits at 100 and the last at 0.
    EXPECT_EQ(top->labels[2][0]->GetPosition(), (engine::Vector2{200, 100}));
    EXPECT_EQ(top->labels[2][1]->GetPosition(), (engine::Vector2{200, 0}));
    EXPECT_EQ(top->labels[0][0]->GetPosition(), (engine::Vector2{0, 0}));

    // Row band, tile 4 x 8: scale (300 / 4 * 1.5, 100 / 8 * 2), height 400 / 25.
    auto& lb = left->rtGradient->rectTransform();
    // Scale times size gives the covered area: 4 * 112.5 = 450, half as wide again as the panel,
    // and 16 * 25 = 400, its full height. One tile is 8 * 25 = 200 high, which spans two rows.
    EXPECT_FLOAT_EQ(lb.localScale().x, 112.5f);
    EXPECT_FLOAT_EQ(lb.localScale().y, 25);
    EXPECT_FLOAT_EQ(lb.rect().width, 4);
    EXPECT_FLOAT_EQ(lb.rect().height, 16);
    // Column band, tile 8 x 4: scale (100 / 8 * 2, 200 / 4), width 500 / 25.
    auto& tb = top->rtGradient->rectTransform();
    EXPECT_FLOAT_EQ(tb.localScale().x, 25);
    EXPECT_FLOAT_EQ(tb.localScale().y, 50);
    EXPECT_FLOAT_EQ(tb.rect().width, 20);
    EXPECT_FLOAT_EQ(tb.rect().height, 4);
}

TEST_F(CluePanelsTest, OwnImageIsHiddenAtStartTheBandIsNot) {
    // Build is not called, so the hiding must not depend on labels being there.
    world->Tick(FRAME);
    EXPECT_FALSE(left->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(top->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(left->rtGradient->enabled());
    EXPECT_TRUE(top->rtGradient->enabled());
}

TEST_F(CluePanelsTest, ColoursFollowEveryChangeWhileTheLabelsFade) {
    Build();
    Refresh();
    ExpectColoursFollowTheBoard("at the start");
    // A fixed seed repeats the same boards on each run, so a failure can be reproduced.
    engine::Random::Seed(7);
    for (int round = 0; round < 20; ++round) {
        // Every few rounds the labels fade out or in while the board keeps changing.
        if (round % 5 == 0) {
            // The fade takes nine frames and each change three, so the first three changes of such
            // a round fall inside it.
            left->Show();
            top->Show();
        } else if (round % 5 == 3) {
            left->Hide();
            top->Hide();
        }
        for (int change = 0; change < 10; ++change) {
            // k numbers the cells row by row: 13 is row 2, column 3. A draw may repeat the cell's
            // present value, and the colours must then simply hold.
            const int k = engine::Random::Range(0, 20);
            const int v = engine::Random::Range(0, 3);
            level->SetProgressValue(k / 5, k % 5, v);
            Refresh();
            // 50 ms between changes: three frames of the fade.
            for (int f = 0; f < 3; ++f) world->Tick(FRAME);
            // The progress string goes into the message so that a failing board can be rebuilt by
            // hand.
            ExpectColoursFollowTheBoard("round " + std::to_string(round) + " progress " +
                                        level->progress);
        }
    }
    // Filling the first row cell by cell settles its 5 at the last cell.
    level->progress = std::string(20, '0');
    for (int j = 0; j < 5; ++j) {
        level->SetProgressValue(0, j, 1);
        Refresh();
        world->Tick(FRAME);
    }
    // Only red is compared, because the last fade, in round 18, was a hide and left the label's
    // alpha at 0. Red alone tells the two colours apart, 0.1 against 0.2.
    EXPECT_EQ(left->labels[0][0]->textNumber->color().r, DONE.r);
    ExpectColoursFollowTheBoard("row 0 filled");
}

TEST_F(CluePanelsTest, HideAndShowReachEveryLabelButNotThePanel) {
    Build();
    world->Tick(FRAME);
    left->Hide();
    top->Hide();
    // Twenty frames are about 0.33 s, well past the 0.15 s fade, so the alphas have reached their
    // end values.
    for (int f = 0; f < 20; ++f) world->Tick(FRAME);
    for (const auto* panel : {static_cast<BaseElementRT*>(left), static_cast<BaseElementRT*>(top)})
        EXPECT_FLOAT_EQ(panel->GetComponent<engine::Image>()->color().a, 1);
    for (const auto& line : left->labels)
        for (const auto* label : line) EXPECT_FLOAT_EQ(label->textNumber->color().a, 0);
    for (const auto& line : top->labels)
        for (const auto* label : line) EXPECT_FLOAT_EQ(label->textNumber->color().a, 0);
    left->Show();
    for (int f = 0; f < 20; ++f) world->Tick(FRAME);
    for (const auto& line : left->labels)
        for (const auto* label : line) EXPECT_FLOAT_EQ(label->textNumber->color().a, 1);
    // Only the left panel was shown again, so the top labels must still be hidden.
    EXPECT_FLOAT_EQ(top->labels[0][0]->textNumber->color().a, 0);
}

TEST_F(CluePanelsTest, WithoutAThemeTheLabelsKeepTheirColours) {
    Build();
    Refresh();
    ASSERT_EQ(left->labels[2][0]->textNumber->color(), DONE);  // the lone 0
    ASSERT_EQ(left->labels[0][0]->textNumber->color(), NOT_DONE);
    SetClueColorSource(nullptr);
    // This fills row 0 and satisfies its 5, so a label that stays NOT_DONE proves the refresh
    // without a source left it untouched.
    level->progress.replace(0, 5, "11111");
    Refresh();
    EXPECT_EQ(left->labels[0][0]->textNumber->color(), NOT_DONE);
    // The next refresh with a theme catches up.
    SetClueColorSource([](engine::Color& d, engine::Color& n) {
        d = DONE;
        n = NOT_DONE;
        return true;
    });
    Refresh();
    EXPECT_EQ(left->labels[0][0]->textNumber->color(), DONE);
}

}  // namespace
