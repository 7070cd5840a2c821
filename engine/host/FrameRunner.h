// The frame loop shared by the window and the offscreen backend: drive, tick, draw, exit.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/host/GameHost.h"
#include "engine/host/InputQueue.h"

namespace engine {

class EventSystem;
class FrameRenderer;

class FrameRunner : public GameHost {
public:
    explicit FrameRunner(World& world);
    ~FrameRunner() override;

    // Something that steps before every frame; empty for none. One that needs every frame (an
    // input script counting frames) keeps the loop from sleeping; others step when frames run.
    void SetDriver(FrameDriver driver, bool everyFrame = true) {
        driver_ = std::move(driver);
        driverEveryFrame_ = everyFrame;
    }
    // Called after every frame's logic (a recorder keeping in step with the frames).
    void SetAfterFrame(std::function<void()> after) { afterFrame_ = std::move(after); }
    // Quits with exit code 0 once this many frames have run; 0 for no limit.
    void SetFrameLimit(long long frames) { frameLimit_ = frames; }
    // A PNG of the last frame written when the run ends.
    void SetExitScreenshot(std::filesystem::path path) { exitScreenshot_ = std::move(path); }

    World& world() override { return world_; }
    InputQueue& input() override { return input_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool SaveScreenshot(const std::filesystem::path& path) override;
    void Quit(int exitCode) override;
    bool quitting() const override { return quitting_; }
    void ReportFailure() override { failed_ = true; }
    long long framesRun() const { return frames_; }

protected:
    // Sets what frames are drawn with (not owned) and the target's size in pixels; tells the
    // screen about the size.
    void SetDrawTarget(FrameRenderer* renderer, int width, int height);
    // Forgets the renderer; backends call it before they destroy theirs.
    void ReleaseGraphics();
    // Loads the first scene of the build list unless a scene is loaded already.
    void LoadFirstScene();
    // Real seconds the loop may wait for input before the next frame is needed: 0 while input
    // waits, a driver steps every frame, a frame limit counts frames or nothing was drawn yet;
    // otherwise the world's own answer (+inf when nothing is due).
    double SecondsUntilNextFrame() const;
    // One frame: the driver, then the game's logic advanced by `dt`. False once quitting.
    bool RunFrame(double dt);
    // Draws when something visible changed since the last drawing (or when forced).
    bool DrawIfChanged(bool force);
    // Raises AppLifecycle::OnQuitting, writes the exit screenshot and returns the exit code.
    int Finish();
    // A window's presented back buffer holds nothing defined, so screenshots draw afresh;
    // an offscreen surface keeps its picture.
    bool redrawBeforeScreenshot_ = true;

private:
    void DeliverInput();

    World& world_;
    std::unique_ptr<EventSystem> events_;
    InputQueue input_;
    FrameDriver driver_;
    std::function<void()> afterFrame_;
    bool driverEveryFrame_ = true;
    FrameRenderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    long long frames_ = 0;
    long long frameLimit_ = 0;
    std::uint64_t drawnVersion_ = 0;
    bool drawnOnce_ = false;
    bool quitting_ = false;
    bool failed_ = false;
    int exitCode_ = 0;
    std::filesystem::path exitScreenshot_;
};

}  // namespace engine
