/*
 * A state machine for one clip. SetSource stores the path, Prepare only marks the player as
 * Preparing, and FinishPreparing loads the descriptor and ends in Prepared, Playing or Failed.
 * Advance then moves the time of a playing clip and handles its end. The constructor and
 * destructor register and unregister the player with VideoService.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/video/VideoService.h"

namespace engine {

VideoPlayer::VideoPlayer() {
    VideoService::Instance().Register(*this);
}

VideoPlayer::~VideoPlayer() {
    VideoService::Unregister(*this);
}

// Clearing length_ matters: IsPrepared takes Stopped with a positive length as ready, so an old
// length would let the new clip play without being loaded.
void VideoPlayer::SetSource(std::string logicalPath) {
    source_ = std::move(logicalPath);
    state_ = source_.empty() ? VideoState::Empty : VideoState::Stopped;
    playWhenPrepared_ = false;
    time_ = 0;
    length_ = 0;
    width_ = height_ = 0;
}

void VideoPlayer::Clear() {
    SetSource({});
}

// Stopped counts only once a length is known, so Play after Stop restarts without loading again.
// Failed does not count, so a later Prepare or Play tries again.
bool VideoPlayer::IsPrepared() const {
    return state_ == VideoState::Prepared || state_ == VideoState::Playing || state_ == VideoState::Paused ||
           state_ == VideoState::Finished || (state_ == VideoState::Stopped && length_ > 0);
}

void VideoPlayer::Prepare() {
    if (source_.empty()) {
        Log::Warning("Video: prepare without a source; nothing to play");
        return;
    }
    if (state_ == VideoState::Preparing || IsPrepared()) return;
    state_ = VideoState::Preparing;
}

void VideoPlayer::Play() {
    if (source_.empty()) {
        Log::Warning("Video: play without a source; nothing to play");
        return;
    }
    if (!IsPrepared()) {
        // Remembers the request; FinishPreparing then goes straight to Playing.
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    // Only a finished clip rewinds; a paused one goes on from its time.
    if (state_ == VideoState::Finished) time_ = 0;
    state_ = VideoState::Playing;
}

void VideoPlayer::Pause() {
    if (state_ == VideoState::Playing) state_ = VideoState::Paused;
}

void VideoPlayer::Stop() {
    playWhenPrepared_ = false;
    time_ = 0;
    // Empty and Failed are kept, so stopping does not hide that there is nothing to play.
    if (state_ != VideoState::Empty && state_ != VideoState::Failed) state_ = VideoState::Stopped;
}

void VideoPlayer::FinishPreparing() {
    std::vector<uint8_t> bytes = Resources::Instance().LoadBytes(ResourceKind::Video, source_);
    std::optional<OrderedJson> descriptor;
    if (!bytes.empty())
        descriptor = Json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    double length = 0;
    if (descriptor && descriptor->is_object()) {
        auto number = [&](const char* key) {
            auto found = descriptor->find(key);
            return found != descriptor->end() && found->is_number() ? found->get<double>() : 0.0;
        };
        length = number("duration");
        width_ = static_cast<int>(number("width"));
        height_ = static_cast<int>(number("height"));
    }
    // Written as !(length > 0) so that NaN fails too. A missing file, bad JSON or a missing
    // duration all arrive here with length 0.
    if (!(length > 0) || !std::isfinite(length)) {
        state_ = VideoState::Failed;
        std::string why = bytes.empty() ? "missing" : "not a clip descriptor with a positive duration";
        Log::Warning("Video: clip " + source_ + " is " + why + "; nothing plays");
        // Calls a copy, so a handler may replace onError while it runs. The state is already set,
        // and nothing touches the player afterwards.
        if (ErrorHandler handler = onError) handler(*this, "Video clip " + source_ + " is " + why);
        return;
    }
    length_ = length;
    time_ = 0;
    bool play = playWhenPrepared_;
    playWhenPrepared_ = false;
    state_ = play ? VideoState::Playing : VideoState::Prepared;
    if (Handler handler = onPrepared) handler(*this);
}

// Needs a positive length_, which FinishPreparing ensures before Playing. For a looping 10 s clip
// at 9.5, a step of 21 gives 30.5, wraps to 0.5 and calls onFinished once, not three times.
void VideoPlayer::Advance(double seconds) {
    time_ += seconds;
    if (time_ < length_) return;
    if (looping_) {
        // One division, however many turns the step covers: a tiny length would take for ever
        // to count down turn by turn.
        time_ = std::isfinite(time_) ? std::fmod(time_, length_) : 0;
    } else {
        time_ = length_;
        state_ = VideoState::Finished;
    }
    if (Handler handler = onFinished) handler(*this);
}

}  // namespace engine
