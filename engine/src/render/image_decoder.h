#pragma once
// Image files decoded to what the textures are made from, here or ahead on worker threads.
#include <SDL.h>
#include <engine/assets.h>
#include <engine/render.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::render_detail {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A file's pixels as a texture takes them: packed rows of premultiplied RGBA.
struct DecodedImage {
  ImageVariant variant;  // the file read (the variant chosen for the scale)
  bool read = false;     // the file was there and decoded
  SurfacePtr surface;    // null when it was not (or could not be converted)
  bool translucent = false;
  ImageColumns columns;
  std::string error;  // why an existing file could not be read
};

// Reads and prepares one file; touches nothing shared, so any thread may call it.
DecodedImage decodeImageFile(const ImageVariant& variant, const std::string& fullPath);

// Decodes named files ahead on a few worker threads, for the GL thread to take when it
// needs them. Only the GL thread calls these.
class ImageDecoder {
 public:
  ~ImageDecoder();
  // Queues `path` (a file under the asset root) to be read at the variant for `scale`.
  void submit(const std::string& path, float scale);
  bool pending(const std::string& path) const;
  // The decoded file when `path` was queued for this scale: waited for when a worker has
  // it, decoded here when none has begun it. False when it was never queued (or for another
  // scale, then dropped).
  bool take(const std::string& path, float scale, DecodedImage& out);
  // Drops what was decoded and has not been taken for `keepFrames` frames, and says which
  // those were; once per frame.
  std::vector<std::string> age(long frame, long keepFrames);
  void forget(const std::string& path);
  // Finishes the work in hand, stops the threads and drops everything.
  void stop();

 private:
  struct Job {
    std::string path;
    ImageVariant variant;
    std::string fullPath;
    float scale = 1;
    enum class State { Waiting, Running, Done } state = State::Waiting;
    DecodedImage result;
    long submitted = 0;
  };
  void startThreads();
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job*> queue_;
  std::unordered_map<std::string, std::unique_ptr<Job>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
  long frame_ = 0;
};

}  // namespace engine::render_detail
