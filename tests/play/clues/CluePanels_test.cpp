// Clue panels inside a world: label layout and band figures for a band whose tile is not one
// unit, the own image hidden at start, label colours worked out by hand for scripted boards (also
// while the labels' fade animation runs, with changes 50 ms apart), and no theme keeping colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Clues.h"
#include "model/LevelsController.h"
#include "play/clues/CellWithNumber.h"
#include "play/clues/ClueBand.h"
#include "play/clues/ClueColors.h"
#include "play/clues/FitTextToRect.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"
#include "tests/play/OnePuzzleCatalogue.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr engine::Color DONE{0.1f, 0.7f, 0.2f, 1};
constexpr engine::Color NOT_DONE{0.2f, 0.2f, 0.3f, 1};
constexpr float FRAME = 1.0f / 60;

// A fade like the game's labels have: only the alpha of the text is animated.
std::shared_ptr<const engine::AnimatorController> Fade() {
    auto show = std::make_shared<engine::AnimationClip>("show", 0.15f);
    show->Alpha("", {{0, 0}, {0.15f, 1}});
    auto hide = std::make_shared<engine::AnimationClip>("hide", 0.15f);
    hide->Alpha("", {{0, 1}, {0.15f, 0}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("idle", nullptr).AddState("show", show).AddState("hide", hide);
    c->SetDefaultState("idle");
    c->AddAnyStateTransition("show", "show").AddAnyStateTransition("hide", "hide");
    return c;
}

CellWithNumber* MakeLabel(engine::GameObject& parent) {
    auto* o = engine::GameObject::Create("CellWithNumber");
    o->SetParent(&parent, false);
    auto* text = o->AddComponent<engine::Text>();
    text->SetColor(engine::Color::White());
    o->AddComponent<FitTextToRect>()->share = 0.5f;
    o->AddComponent<engine::Animator>()->SetController(Fade());
    auto* label = o->AddComponent<CellWithNumber>();
    label->textNumber = text;
    return label;
}

class CluePanelsTest : public gmtest::GameFixture {
protected:
    CluePanelsTest() : GameFixture("clue-panels") {}
    void SetUp() override {
        GameFixture::SetUp();
        level = MakeOnePuzzleCatalogue(5, 4,
                                       "11111"
                                       "10101"
                                       "00000"
                                       "01101",
                                       std::string(20, '0'));
        // The label template, as the controller hands it over.
        left = MakePanel<LeftPanel>("LeftPanel", {4, 8});
        top = MakePanel<TopPanel>("TopPanel", {8, 4});
        left->templateCellWithNumber = &MakeLabel;
        top->templateCellWithNumber = &MakeLabel;
        SetClueColorSource([](engine::Color& d, engine::Color& n) {
            d = DONE;
            n = NOT_DONE;
            return true;
        });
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
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(band);
        auto* panel = o->AddComponent<Panel>();
        panel->rtGradient = b->AddComponent<engine::Image>();
        b->AddComponent<ClueBand>();
        return panel;
    }

    void Build() {
        int maxLeft = 0, maxTop = 0;
        left->SetNumbers(RowClues(*level, maxLeft), 100);
        top->SetNumbers(ColumnClues(*level, maxTop), 100);
    }

    void Refresh() {
        left->RefreshCellsColor();
        top->RefreshCellsColor();
    }

    // The colours the labels of a panel show, as 'D' (done) and 'N' (not done) per clue number,
    // one word per line: "N DNN D ND".
    template <typename Panel>
    static std::string Shown(const Panel* panel) {
        std::string out;
        for (const auto& line : panel->labels) {
            if (!out.empty()) out += ' ';
            for (const auto* label : line) {
                engine::Color c = label->textNumber->color();
                c.a = 1;  // the fade owns the alpha
                out += c == DONE ? 'D' : c == NOT_DONE ? 'N' : '?';
            }
        }
        return out;
    }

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
    EXPECT_EQ(top->labels[2][0]->GetPosition(), (engine::Vector2{200, 100}));
    EXPECT_EQ(top->labels[2][1]->GetPosition(), (engine::Vector2{200, 0}));
    EXPECT_EQ(top->labels[0][0]->GetPosition(), (engine::Vector2{0, 0}));

    // The row band half as wide again as the panel, the column band as wide; stripes on rows
    // 0 and 2 counted from the bottom of four, on columns 0, 2 and 4 of five.
    auto& lb = left->rtGradient->rectTransform();
    EXPECT_EQ(lb.localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(lb.rect().size(), (engine::Vector2{450, 400}));
    auto& tb = top->rtGradient->rectTransform();
    EXPECT_EQ(tb.rect().size(), (engine::Vector2{500, 200}));
    const auto& rowStripes = left->rtGradient->GetComponent<ClueBand>()->Stripes();
    ASSERT_EQ(rowStripes.size(), 2u);
    EXPECT_EQ(rowStripes[1].y - rowStripes[0].y, 200);
    EXPECT_EQ(rowStripes[0].w, 450);
    EXPECT_EQ(rowStripes[0].h, 100);
    const auto& columnStripes = top->rtGradient->GetComponent<ClueBand>()->Stripes();
    ASSERT_EQ(columnStripes.size(), 3u);
    EXPECT_EQ(columnStripes[2].x - columnStripes[0].x, 400);
    EXPECT_EQ(columnStripes[0].h, 200);
}

TEST_F(CluePanelsTest, ALaterLayoutAtAnotherSizeFitsLabelsAndBandsAgain) {
    Build();
    left->LayoutNumbers(50);
    top->LayoutNumbers(50);
    EXPECT_EQ(left->GetSize(), (engine::Vector2{150, 200}));
    EXPECT_EQ(left->labels[0][0]->GetPosition(), (engine::Vector2{100, 150}));
    EXPECT_EQ(left->labels[1][0]->GetPosition(), (engine::Vector2{0, 100}));
    EXPECT_EQ(left->labels[3][1]->GetPosition(), (engine::Vector2{100, 0}));
    EXPECT_EQ(left->labels[3][1]->GetSize(), (engine::Vector2{50, 50}));
    EXPECT_EQ(top->GetSize(), (engine::Vector2{250, 100}));
    EXPECT_EQ(top->labels[2][0]->GetPosition(), (engine::Vector2{100, 50}));
    EXPECT_EQ(top->labels[4][1]->GetPosition(), (engine::Vector2{200, 0}));
    // The numbers' font follows the new size (half the label's height), and so do the bands.
    EXPECT_EQ(left->labels[0][0]->textNumber->fontSize(), 25);
    EXPECT_EQ(top->labels[4][1]->textNumber->fontSize(), 25);
    EXPECT_EQ(left->rtGradient->rectTransform().rect().size(), (engine::Vector2{225, 200}));
    EXPECT_EQ(top->rtGradient->rectTransform().rect().size(), (engine::Vector2{250, 100}));
    const auto& rowStripes = left->rtGradient->GetComponent<ClueBand>()->Stripes();
    ASSERT_EQ(rowStripes.size(), 2u);
    EXPECT_EQ(rowStripes[0].h, 50);
    EXPECT_EQ(rowStripes[1].y - rowStripes[0].y, 100);
    EXPECT_EQ(top->rtGradient->GetComponent<ClueBand>()->Stripes()[0].w, 50);
}

TEST_F(CluePanelsTest, OwnImageIsHiddenAtStartTheBandShowsOnlyItsStripes) {
    Build();
    world.Tick(FRAME);
    EXPECT_FALSE(left->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(top->GetComponent<engine::Image>()->enabled());
    for (engine::Image* band : {left->rtGradient, top->rtGradient}) {
        EXPECT_FALSE(band->enabled());
        ASSERT_FALSE(band->gameObject()->children().empty());
        for (const auto& stripe : band->gameObject()->children())
            EXPECT_TRUE(stripe->GetComponent<engine::Image>()->enabled());
    }
}

// Boards played on the fixture's 5 x 4 picture and the colours worked out by hand for them.
// Solution rows: 11111 [5], 10101 [1 1 1], 00000 [0], 01101 [2 1]; columns [2], [1 1],
// [2 1], [1], [2 1]. Progress codes: 0 undecided, 1 filled, 2 cross.
struct Board {
    const char* what;
    const char* progress;  // rows top to bottom
    const char* rows;      // expected colours of the row clues
    const char* columns;   // expected colours of the column clues
};
const Board kBoards[] = {
    {"untouched: only the lone 0 is done",
     "00000"
     "00000"
     "00000"
     "00000",
     "N NNN D NN", "N NN NN N NN"},
    {"solved with crosses on every blank",
     "11111"
     "12121"
     "22222"
     "21121",
     "D DDD D DD", "D DD DD D DD"},
    // Row 1 settles its first 1 from the start; row 3 (0 2 1 in runs) is pinned from the end.
    // Column 0 (1 1 0 0) has an open run of 2 that already counts; column 2 (1 0 2 1) and
    // column 4 (0 0 0 1) settle only their last number.
    {"partly played",
     "11100"
     "12000"
     "00200"
     "01121",
     "N DNN D DD", "D DD ND N ND"},
    // Row 1 has one run of 1 for three numbers: used up by the first, it cannot settle the
    // last. Row 3's run of 3 is too long for the 2. Row 2 filled wrongly still shows its 0
    // as done. Columns 2 and 4 (2 2 1 1) have one run of 2 for the clue 2 1.
    {"wrong runs",
     "22222"
     "12222"
     "11111"
     "11121",
     "N DNN D ND", "N NN DN D DN"},
};

TEST_F(CluePanelsTest, ColoursFollowEveryBoardWhileTheLabelsFade) {
    Build();
    // Twice through the boards: first with the labels at rest, then while they fade out and
    // in, with changes 50 ms (three frames) apart.
    for (int pass = 0; pass < 2; ++pass) {
        int step = 0;
        for (const Board& board : kBoards) {
            if (pass == 1) {
                if (step % 2 == 0) {
                    left->Hide();
                    top->Hide();
                } else {
                    left->Show();
                    top->Show();
                }
            }
            level->progress = board.progress;
            Refresh();
            for (int f = 0; f < 3; ++f) world.Tick(FRAME);
            EXPECT_EQ(Shown(left), board.rows) << board.what << ", pass " << pass;
            EXPECT_EQ(Shown(top), board.columns) << board.what << ", pass " << pass;
            ++step;
        }
    }
    // Filling the first row cell by cell settles its 5 at the last cell, and column by column
    // the 1 of column 3 as soon as its cell is filled.
    level->progress = std::string(20, '0');
    const char* rowsAfter[] = {"N NNN D NN", "N NNN D NN", "N NNN D NN", "N NNN D NN",
                               "D NNN D NN"};
    const char* columnsAfter[] = {"N NN NN N NN", "N DN NN N NN", "N DN NN N NN", "N DN NN D NN",
                                  "N DN NN D NN"};
    for (int j = 0; j < 5; ++j) {
        level->SetProgressValue(0, j, 1);
        Refresh();
        world.Tick(FRAME);
        EXPECT_EQ(Shown(left), rowsAfter[j]) << "row 0 filled up to column " << j;
        EXPECT_EQ(Shown(top), columnsAfter[j]) << "row 0 filled up to column " << j;
    }
}

TEST_F(CluePanelsTest, RecolouringOnlyTheChangedRowAndColumnReachesTheSameColours) {
    Build();
    Refresh();
    // From board to board one cell at a time, recolouring only that cell's row and column, as
    // a change during play does.
    for (const Board& board : kBoards) {
        for (int k = 0; k < 20; ++k) {
            const int v = board.progress[k] - '0';
            if (!level->SetProgressValue(k / 5, k % 5, v)) continue;
            left->RefreshLineColor(k / 5);
            top->RefreshLineColor(k % 5);
        }
        EXPECT_EQ(Shown(left), board.rows) << board.what;
        EXPECT_EQ(Shown(top), board.columns) << board.what;
    }
    // Lines outside the board are ignored.
    left->RefreshLineColor(-1);
    left->RefreshLineColor(4);
    top->RefreshLineColor(5);
    EXPECT_EQ(Shown(left), kBoards[3].rows);
}

TEST_F(CluePanelsTest, HideAndShowReachEveryLabelButNotThePanel) {
    Build();
    world.Tick(FRAME);
    left->Hide();
    top->Hide();
    for (int f = 0; f < 20; ++f) world.Tick(FRAME);
    for (const auto* panel : {static_cast<BaseElementRT*>(left), static_cast<BaseElementRT*>(top)})
        EXPECT_FLOAT_EQ(panel->GetComponent<engine::Image>()->color().a, 1);
    for (const auto& line : left->labels)
        for (const auto* label : line) EXPECT_FLOAT_EQ(label->textNumber->color().a, 0);
    for (const auto& line : top->labels)
        for (const auto* label : line) EXPECT_FLOAT_EQ(label->textNumber->color().a, 0);
    left->Show();
    for (int f = 0; f < 20; ++f) world.Tick(FRAME);
    for (const auto& line : left->labels)
        for (const auto* label : line) EXPECT_FLOAT_EQ(label->textNumber->color().a, 1);
    EXPECT_FLOAT_EQ(top->labels[0][0]->textNumber->color().a, 0);
}

TEST_F(CluePanelsTest, WithoutAThemeTheLabelsKeepTheirColours) {
    Build();
    Refresh();
    ASSERT_EQ(left->labels[2][0]->textNumber->color(), DONE);  // the lone 0
    ASSERT_EQ(left->labels[0][0]->textNumber->color(), NOT_DONE);
    SetClueColorSource(nullptr);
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
