#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"

namespace engine {

Engine::Engine() : stage_(std::make_unique<Stage>(*this)) {
    resetClassWideState();
    detail::pushCurrentEngine(this);
}

Engine::~Engine() {
    tearingDown_ = true;
    stage_->destroyAll();
    stage_.reset();
    detail::popCurrentEngine(this);
}

Engine::HookId Engine::addFrameHook(FramePhase phase, std::function<void()> fn) {
    HookId id = ++nextHook_;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::removeFrameHook(HookId id) {
    std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
}

void Engine::runHooks(FramePhase phase) {
    const size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            auto fn = hooks_[i].fn;
            fn();
        }
}

void Engine::loadStage(std::string path) {
    // A stage that cannot be loaded leaves the running one in place; the line says why.
    auto load = [this](const std::string& p) {
        if (auto loaded = templates_.loadStage(p); !loaded)
            Log::error("The stage " + p + " could not be loaded: " + loaded.error().message);
    };
    if (inFrame_) {
        requestAfterFrame([load, path] { load(path); });
        return;
    }
    load(path);
}

void Engine::step(double realSeconds) {
    inFrame_ = true;
    clock_.advance(realSeconds);
    runHooks(FramePhase::Input);
    runHooks(FramePhase::Outside);
    runHooks(FramePhase::EventSystem);
    stage_->runStarts();
    stage_->runUpdates();
    scheduler_.runDue();
    runHooks(FramePhase::Animation);
    stage_->runLateUpdates();
    runHooks(FramePhase::Layout);
    runHooks(FramePhase::Particles);
    runHooks(FramePhase::Audio);
    scheduler_.runEndOfFrame();
    stage_->removeDead();
    runHooks(FramePhase::Draw);
    inFrame_ = false;
    auto pending = std::move(afterFrame_);
    afterFrame_.clear();
    for (auto& fn : pending) fn();
}

void Engine::runFor(double seconds) {
    // NaN or infinity is no count of frames, and once in the carried remainder it would stop
    // every later run as well.
    if (!std::isfinite(seconds)) {
        Log::error("Engine::runFor: " + std::to_string(seconds) + " is not a length of time");
        return;
    }
    // Whole frames only; the remainder carries over to the next call. The count is capped where
    // it would no longer fit (2^62 frames outlast any run).
    double total = carry_ + seconds;
    auto frames = static_cast<long long>(std::min(std::floor(total / fixedFrame_ + 1e-9), 0x1p62));
    carry_ = total - static_cast<double>(frames) * fixedFrame_;
    if (carry_ < 0) carry_ = 0;
    for (long long i = 0; i < frames && !quitCode_; ++i) step(fixedFrame_);
}

void Engine::resetStage() {
    stage_->destroyAll();
    stage_ = std::make_unique<Stage>(*this);
}

void Engine::quit(int exitCode) {
    if (!quitCode_) {
        stage_->broadcastQuit();
        quitCode_ = exitCode;
    }
}

}  // namespace engine
