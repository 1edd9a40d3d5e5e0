/*
 * Decodes image files into packed, premultiplied RGBA, on one to three worker threads ahead of
 * need or directly on the calling thread. submit files a job under its path and wakes a worker,
 * which takes it from Waiting through Running to Done; take collects the result, or decodes the
 * file itself while the job is still Waiting. The map owns the jobs and the queue holds bare
 * pointers to the Waiting ones, all guarded by one mutex. Decoding runs outside that mutex, so a
 * Running job has to stay in the map until it is Done.
 */
#include "render/image_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "render/gl_context.h"

namespace engine::render_detail {
namespace {

// A surface's pixels as packed RGBA rows; the surface itself when it is so already.
SDL_Surface* packedRGBA(SDL_Surface* s) {
  // The input surface is consumed: it is freed when another replaces it, and null comes back when
  // the replacement could not be made. An RGB24 surface that needs locking takes the SDL
  // conversion below instead.
  if (s->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_MUSTLOCK(s)) {
    // Opaque pictures: widened to four bytes a pixel here, several times faster than a blit.
    SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (c != nullptr)
      for (int y = 0; y < s->h; ++y) {
        const uint8_t* from =
            static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        uint8_t* to = static_cast<uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch;
        for (int x = 0; x < s->w; ++x, from += 3, to += 4) {
          to[0] = from[0];
          to[1] = from[1];
          to[2] = from[2];
          to[3] = 255;
        }
      }
    SDL_FreeSurface(s);
    s = c;
    if (s == nullptr) return nullptr;
  } else if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    s = c;
    if (s == nullptr) return nullptr;
  }
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const size_t row = static_cast<size_t>(s->w) * 4;
  auto* bytes = static_cast<uint8_t*>(s->pixels);
  // Closes the gaps between rows in place, going downwards so that no row is overwritten before it
  // has moved. With 3 pixels a row and a pitch of 16, row 1 moves from byte 16 to 12 and row 2
  // from 32 to 24. The pitch field keeps its old value, so later readers must step by w * 4.
  if (static_cast<size_t>(s->pitch) != row)
    for (int y = 1; y < s->h; ++y)
      std::memmove(bytes + y * row, bytes + static_cast<size_t>(y) * s->pitch, row);
  return s;
}

}  // namespace

DecodedImage decodeImageFile(const ImageVariant& variant, const std::string& fullPath) {
  DecodedImage d;
  d.variant = variant;
  // A missing file gives read false and an empty error, a file that fails to decode also sets the
  // error, and a failed conversion leaves read true with a null surface.
  if (!variant.found) return d;
  SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb");
  if (rw == nullptr) return d;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (s == nullptr) {
    d.error = IMG_GetError();
    return d;
  }
  d.read = true;
  // Premultiplied and measured where the decoder left the pixels: an image of the
  // background's size is several megabytes, each copy of it as dear as decoding it.
  s = packedRGBA(s);
  if (s == nullptr) return d;
  d.surface.reset(s);
  if (s->w > 0 && s->h > 0)
    d.translucent = scanPixels(static_cast<uint8_t*>(s->pixels), s->w, s->h, true, &d.columns);
  return d;
}

// Workers use the mutex, the queue and the jobs, so they must be joined before the members are
// destroyed.
ImageDecoder::~ImageDecoder() { stop(); }

void ImageDecoder::startThreads() {
  // SDL_image sets itself up on first use; done here, before any worker decodes.
  IMG_Init(IMG_INIT_PNG);
  // hardware_concurrency may report 0, which still gives one worker here; 2 cores give one and 8
  // give three.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const unsigned n = std::min(3u, cores - 1);
  stopping_ = false;
  for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
}

// The lock is given up just for the decoding. The job pointer stays good meanwhile because take
// and forget wait for Done, age skips unfinished jobs and stop joins the threads before clearing.
void ImageDecoder::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job* job = queue_.front();
    queue_.pop_front();
    job->state = Job::State::Running;
    lock.unlock();
    DecodedImage d = decodeImageFile(job->variant, job->fullPath);
    lock.lock();
    job->result = std::move(d);
    job->state = Job::State::Done;
    done_.notify_all();
  }
}

void ImageDecoder::submit(const std::string& path, float scale) {
  if (threads_.empty()) startThreads();
  const ImageVariant v = chooseImageVariant(path, scale);
  auto job = std::make_unique<Job>();
  job->path = path;
  job->variant = v;
  job->fullPath = assetPath(v.path);
  job->scale = scale;
  job->submitted = frame_;
  std::lock_guard<std::mutex> lock(mutex_);
  // A path already filed keeps its first job, even when this call names another scale.
  if (jobs_.count(path) != 0) return;
  queue_.push_back(job.get());
  jobs_.emplace(path, std::move(job));
  wake_.notify_one();
}

bool ImageDecoder::pending(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.count(path) != 0;
}

// A job that is found leaves the map whatever the outcome: one filed for scale 2 and asked for at
// 3 is dropped, with `out` untouched. True does not mean the file was readable; `out` tells that.
bool ImageDecoder::take(const std::string& path, float scale, DecodedImage& out) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = jobs_.find(path);
  if (it == jobs_.end()) return false;
  Job* job = it->second.get();
  if (job->state == Job::State::Waiting) {
    // No worker has begun it: sooner done here than waited for.
    queue_.erase(std::find(queue_.begin(), queue_.end(), job));
    std::unique_ptr<Job> mine = std::move(it->second);
    jobs_.erase(it);
    lock.unlock();
    if (mine->scale != scale) return false;
    out = decodeImageFile(mine->variant, mine->fullPath);
    return true;
  }
  done_.wait(lock, [job] { return job->state == Job::State::Done; });
  std::unique_ptr<Job> mine = std::move(it->second);
  jobs_.erase(it);
  lock.unlock();
  if (mine->scale != scale) return false;
  out = std::move(mine->result);
  return true;
}

std::vector<std::string> ImageDecoder::age(long frame, long keepFrames) {
  std::vector<std::string> dropped;
  std::lock_guard<std::mutex> lock(mutex_);
  frame_ = frame;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    Job& job = *it->second;
    // Waiting and Running jobs are still pointed to by the queue or a worker, so they stay. With
    // keepFrames 60, a job submitted at frame 100 goes at frame 161.
    if (job.state == Job::State::Done && frame - job.submitted > keepFrames) {
      dropped.push_back(job.path);
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
  return dropped;
}

void ImageDecoder::forget(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = jobs_.find(path);
  if (it == jobs_.end()) return;
  Job* job = it->second.get();
  if (job->state == Job::State::Waiting) {
    // The queue's pointer must go before the job does, or a worker would pick up a freed job.
    queue_.erase(std::find(queue_.begin(), queue_.end(), job));
  } else {
    done_.wait(lock, [job] { return job->state == Job::State::Done; });
  }
  jobs_.erase(path);
}

void ImageDecoder::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // The mutex is already released here, since workers need it to wake, see the flag and return.
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  jobs_.clear();
}

}  // namespace engine::render_detail
