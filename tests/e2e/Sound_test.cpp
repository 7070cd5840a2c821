// The game's sound, recorded: headless runs with --audio-out record the mix through SDL's disk
// audio driver in step with the frames, and the log says on which frame each tap began, so the
// recording is read against the script: a sound within 50 ms of every fill, cross and erase, a
// chime where a line is finished, the fanfare at the win, silence between, every peak under
// -1 dBFS; and with music on, the loop under everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/driver/GameTest.h"

namespace e2e {
namespace {

constexpr int kRate = 44100;

// A recording: float stereo frames, read as the loudest of both sides.
struct Recording {
    std::vector<float> mono;
    static Recording Read(const std::filesystem::path& file) {
        Recording r{};
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        const auto bytes = static_cast<std::size_t>(in.tellg());
        in.seekg(0);
        std::vector<float> stereo(bytes / sizeof(float));
        in.read(reinterpret_cast<char*>(stereo.data()),
                static_cast<std::streamsize>(stereo.size() * sizeof(float)));
        r.mono.resize(stereo.size() / 2);
        for (std::size_t i = 0; i < r.mono.size(); ++i)
            r.mono[i] = std::max(std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1]));
        return r;
    }
    double seconds() const { return static_cast<double>(mono.size()) / kRate; }
    // The highest sample in [from, to) seconds, in dBFS (-200 for digital silence).
    double PeakDb(double from, double to) const {
        const auto a = static_cast<std::size_t>(std::clamp(from, 0.0, seconds()) * kRate);
        const auto b = static_cast<std::size_t>(std::clamp(to, 0.0, seconds()) * kRate);
        float peak = 0;
        for (std::size_t i = a; i < b; ++i) peak = std::max(peak, mono[i]);
        return peak > 0 ? 20 * std::log10(peak) : -200;
    }
    // Where the sound first rises above -50 dBFS at or after `from`; -1 when it never does.
    double Onset(double from) const {
        for (auto i = static_cast<std::size_t>(std::max(from, 0.0) * kRate); i < mono.size(); ++i)
            if (mono[i] > 0.00316f) return static_cast<double>(i) / kRate;
        return -1;
    }

private:
    Recording() = default;
};

class SoundTest : public GameTest {
protected:
    void Prefs(const std::string& json) {
        std::filesystem::create_directories(data);
        std::ofstream(data / "preferences.json") << json;
    }
    // The game time at which each script line's touch began, from the log.
    std::map<int, double> LineTimes() const {
        std::map<int, double> times;
        const std::string log = GameLog();
        const std::string head = "Script: line ", mid = " in the frame after ";
        for (std::size_t at = log.find(head); at != std::string::npos;
             at = log.find(head, at + 1)) {
            const std::size_t m = log.find(mid, at);
            if (m == std::string::npos) break;
            times[std::stoi(log.substr(at + head.size()))] = std::stod(log.substr(m + mid.size()));
        }
        return times;
    }
    Rect OpenBoard(const std::string& level) {
        EXPECT_TRUE(Clean(PlayLevel(level, "wait 20\ndump-ui open.json\n")));
        return Dump("open.json").RectOf("/PanelMain/Board").value_or(Rect{});
    }
};

TEST_F(SoundTest, EachMarkLineAndTheWinSoundsWithin50MsAndNothingElseDoes) {
    Prefs(R"({"IsMusic": 0})");
    const Puzzle p = ReadPuzzle("animals_fish");
    const Rect board = OpenBoard(p.name);
    std::filesystem::remove(SaveFile());
    Prefs(R"({"IsMusic": 0})");

    // One empty cell tapped three times (fill, cross, erase), then every cell of the picture
    // filled, a second apart: the fill that finishes a row or a column also chimes, and the last
    // one wins. The script's line numbers: "wait 50" from the driver is line 1.
    struct Moment {
        int line;
        char mark;      // 'F' fill, 'X' cross, '.' erase
        bool finishes;  // a row or a column becomes finished
        bool wins;
    };
    std::vector<Moment> moments;
    std::string script = "wait 30\n";
    int line = 3;
    const int empty = static_cast<int>(p.result.find('0'));
    ASSERT_GE(empty, 0);
    for (char mark : {'F', 'X', '.'}) {
        script += Tap(p.CellPoint(board, empty / p.w, empty % p.w)) + "wait 60\n";
        moments.push_back({line, mark, false, false});
        line += 2;
    }
    std::string progress(p.result.size(), '0');
    auto finished = [&](bool row, int k) {
        const int n = row ? p.w : p.h;
        for (int t = 0; t < n; ++t) {
            const std::size_t at =
                row ? static_cast<std::size_t>(k * p.w + t) : static_cast<std::size_t>(t * p.w + k);
            if (p.result[at] != progress[at]) return false;
        }
        return true;
    };
    const int filled = static_cast<int>(std::count(p.result.begin(), p.result.end(), '1'));
    int done = 0;
    for (int k = 0; k < p.w * p.h; ++k) {
        if (p.result[static_cast<std::size_t>(k)] != '1') continue;
        const int i = k / p.w, j = k % p.w;
        const bool rowWas = finished(true, i), colWas = finished(false, j);
        progress[static_cast<std::size_t>(k)] = '1';
        const bool finishes = (!rowWas && finished(true, i)) || (!colWas && finished(false, j));
        ++done;
        script += Tap(p.CellPoint(board, i, j)) + "wait 60\n";
        moments.push_back({line, 'F', finishes, done == filled});
        line += 2;
    }
    script += "wait 150\n";
    const RunResult run = PlayLevel(p.name, script, {"--audio-out", "rec.raw"});
    ASSERT_TRUE(Clean(run));
    const auto times = LineTimes();
    const Recording rec = Recording::Read(work / "rec.raw");
    ASSERT_GT(rec.seconds(), 10);

    int chimes = 0;
    for (std::size_t m = 0; m < moments.size(); ++m) {
        const Moment& at = moments[m];
        SCOPED_TRACE("script line " + std::to_string(at.line) + " mark " + at.mark);
        ASSERT_TRUE(times.count(at.line)) << "the log names no time for the tap";
        const double t = times.at(at.line);
        const double onset = rec.Onset(t - 0.02);
        ASSERT_GE(onset, 0);
        EXPECT_GE(onset, t) << "a sound before the tap";
        EXPECT_LE(onset - t, 0.050) << "the sound came late";
        // A mark alone is over within a tenth of a second; a chime or the fanfare rings on.
        const double ringing = rec.PeakDb(t + 0.15, t + 0.4);
        if (at.finishes || at.wins) {
            EXPECT_GT(ringing, -40) << "no chime for a finished line";
            ++chimes;
        } else {
            EXPECT_LT(ringing, -70) << "a plain mark rang on";
        }
        if (at.wins) {
            EXPECT_GT(rec.PeakDb(t + 0.6, t + 1.4), -30) << "no fanfare";
        }
        // Silence until the next moment, once the sound has died away.
        const double next = m + 1 < moments.size() ? times.at(moments[m + 1].line) : rec.seconds();
        if (!at.wins) {
            EXPECT_LT(rec.PeakDb(t + 0.8, next - 0.005), -70) << "sound where nothing happened";
        }
    }
    EXPECT_GT(chimes, 2);
    // Before the first tap the play screen is silent, and nothing in the run clips.
    EXPECT_LT(rec.PeakDb(0, times.at(moments[0].line) - 0.005), -70);
    EXPECT_LT(rec.PeakDb(0, rec.seconds()), -1.0);
}

TEST_F(SoundTest, MusicPlaysOnTheLevelScreenAndInPlayQuietlyUnderTheMarks) {
    const Puzzle p = ReadPuzzle("animals_fish");
    const Rect board = OpenBoard(p.name);
    std::filesystem::remove(SaveFile());
    // Eight seconds of the play screen's loop, one fill in the middle.
    const std::string script = "wait 240\n" + Tap(p.CellPoint(board, 0, 0)) + "wait 240\n";
    ASSERT_TRUE(Clean(PlayLevel(p.name, script, {"--audio-out", "rec.raw"})));
    const Recording rec = Recording::Read(work / "rec.raw");
    ASSERT_GT(rec.seconds(), 8);
    ASSERT_EQ(LineTimes().size(), 1u);
    const double tap = LineTimes().begin()->second;
    // Every second after its first holds music, about 10 dB under the effects; the fill stands
    // out of it.
    for (double s = 2; s + 1 < rec.seconds(); s += 1) {
        if (tap > s - 0.2 && tap < s + 1) continue;
        SCOPED_TRACE("second " + std::to_string(s));
        const double peak = rec.PeakDb(s, s + 1);
        EXPECT_GT(peak, -30);
        EXPECT_LT(peak, -13);
    }
    const double fill = rec.PeakDb(tap, tap + 0.05);
    EXPECT_GT(fill, rec.PeakDb(tap - 1, tap) + 6);
    EXPECT_LT(rec.PeakDb(0, rec.seconds()), -1.0);
}

// The top bar's moments, each heard past the press's 40 ms click: undo steps down and redo up
// (120 ms), and a lamp spent on a hint shimmers (0.6 s).
TEST_F(SoundTest, UndoRedoAndAHintEachSoundTheirOwn) {
    const Puzzle p = ReadPuzzle("animals_fish");
    const Rect board = OpenBoard(p.name);
    const UiDump open = Dump("open.json");
    const auto undo = open.RectOf("Canvas/SafeArea/PlayMenu/TopBar/ButtonUndo");
    const auto redo = open.RectOf("Canvas/SafeArea/PlayMenu/TopBar/ButtonRedo");
    const auto hint = open.RectOf("Canvas/SafeArea/PlayMenu/TopBar/ButtonHelp");
    ASSERT_TRUE(undo && redo && hint);
    std::filesystem::remove(SaveFile());
    Prefs(R"({"IsMusic": 0, "CountLamps": 3})");
    const int cell = static_cast<int>(p.result.find('1'));
    // Lines (after the driver's "wait 50"): 3 fill, 5 undo, 7 redo, 9 hint.
    const std::string script = "wait 30\n" + Tap(p.CellPoint(board, cell / p.w, cell % p.w)) +
                               "wait 60\n" + Tap(*undo) + "wait 60\n" + Tap(*redo) + "wait 60\n" +
                               Tap(*hint) + "wait 60\n";
    ASSERT_TRUE(Clean(PlayLevel(p.name, script, {"--audio-out", "rec.raw"})));
    const auto times = LineTimes();
    ASSERT_EQ(times.size(), 4u) << GameLog();
    const Recording rec = Recording::Read(work / "rec.raw");
    for (int line : {5, 7}) {
        SCOPED_TRACE("line " + std::to_string(line));
        const double t = times.at(line);
        EXPECT_LE(rec.Onset(t) - t, 0.050);
        EXPECT_GT(rec.PeakDb(t + 0.06, t + 0.11), -45) << "only the click";
        EXPECT_LT(rec.PeakDb(t + 0.3, t + 0.9), -70);
    }
    const double h = times.at(9);
    EXPECT_LE(rec.Onset(h) - h, 0.050);
    EXPECT_GT(rec.PeakDb(h + 0.15, h + 0.4), -40) << "no shimmer for the hint";
}

// The settings' switches, pressed on the level screen while its music plays: "Music" silences
// the loop at once (the switch's own tick aside), and with "Sound" off a later press is silent.
TEST_F(SoundTest, TheMusicAndSoundSwitchesSilenceTheirPartAtOnce) {
    const std::string script =
        "wait 240\n"               // line 1: the level screen and its music
        "tap 42 475\nwait 60\n"    // 2: the settings menu (540 x 960)
        "tap 312 177\nwait 120\n"  // 4: Music off
        "tap 312 112\nwait 60\n"   // 6: Sound off
        "tap 312 242\nwait 60\n";  // 8: Vibration: a press, unheard
    ASSERT_TRUE(Clean(Play(script, {"--window", "540x960", "--audio-out", "rec.raw"})));
    const auto times = LineTimes();
    ASSERT_EQ(times.size(), 4u) << GameLog();
    const Recording rec = Recording::Read(work / "rec.raw");
    const double settings = times.at(2), music = times.at(4), sound = times.at(6),
                 press = times.at(8);
    EXPECT_GT(rec.PeakDb(settings - 1.5, settings), -35) << "no music on the level screen";
    EXPECT_GT(rec.PeakDb(music - 0.5, music), -35) << "no music under the open menu";
    // Within a frame and the 4 ms fade of the press that switches it off, the loop is gone.
    EXPECT_LT(rec.PeakDb(music + 0.3, sound - 0.005), -70) << "music after the switch";
    EXPECT_LT(rec.PeakDb(sound + 0.1, rec.seconds()), -70) << "sound after the switch";
    EXPECT_GT(press, sound);
}

}  // namespace
}  // namespace e2e
