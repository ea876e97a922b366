#include "backend/sdl/SdlPlatform.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <string_view>

#include "art/ArtCatalog.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlEventPump.h"
#include "backend/sdl/SdlRenderer.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace backend::sdl {
namespace {
// Blocks from this size on are mapped and unmapped on their own (glibc's own start value).
constexpr int kMmapThreshold = 128 * 1024;
}  // namespace

struct SdlPlatform::Impl {
  art::ArtLibrary art;
  FontLibrary fonts;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlEventPump> pump;
  std::unique_ptr<SdlAudio> audio;
  bool sdlStarted = false;
  bool vsync = false;

  ~Impl() {
    pump.reset();
    renderer.reset();  // its textures go before the SDL renderer
    audio.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    if (sdlStarted) SDL_Quit();
  }

  bool OpenWindow(const PlatformOptions& options);
};

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {
  art::RegisterAllArt(impl_->art);
}

SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::Impl::OpenWindow(const PlatformOptions& options) {
  // The app handles SIGINT and SIGTERM itself, the same way with or without a window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Errorf("No window: {} (run with --headless where there is no display)", SDL_GetError());
    return false;
  }
  sdlStarted = true;
  // Nothing is shown with these drivers: keep the window surface in plain
  // memory rather than behind a GL texture (which starts Mesa for nothing).
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A GL renderer would start Mesa for pixels nobody sees; a set driver still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  window = SDL_CreateWindow("Solitaire Isle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    engine::Log::Errorf("No window: {}", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  // SDL turns batching off whenever a render driver is named (for programs that
  // mix their own GL calls in; we make none). Unbatched, a GL driver gets a
  // draw call and a vertex upload for every sprite (Mesa's llvmpipe held 7 MB
  // more for them on the full island).
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer) {
    engine::Log::Warningf("No accelerated renderer ({}); drawing in software", SDL_GetError());
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdlRenderer) {
    engine::Log::Errorf("No renderer: {}", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer, &info);
  // The software renderer reports vsync but presents at once.
  vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  engine::Log::Infof("Window {}x{}, video {}, renderer {}{}", options.width, options.height,
                     SDL_GetCurrentVideoDriver(), info.name, vsync ? " (vsync)" : "");
  return true;
}

bool SdlPlatform::Start(engine::Engine& engine, const PlatformOptions& options) {
  Impl& p = *impl_;
#ifdef __GLIBC__
  // Textures come and go in blocks of a megabyte or more. glibc raises its
  // mmap threshold past each such block freed and from then on serves them
  // from its heap, which keeps the pages of the freed ones (tens of megabytes
  // after a zoom of the island); with a fixed threshold each goes back to the
  // system when its texture goes.
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
  p.fonts.Locate(options.textFont, options.titleFont);
  engine.SetTextMeasurer(&p.fonts);
  if (options.headless) {
    engine.SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    return true;
  }
  if (!p.OpenWindow(options)) return false;
  p.renderer = std::make_unique<SdlRenderer>(p.sdlRenderer, p.art, p.fonts);
  p.pump = std::make_unique<SdlEventPump>(p.window, *p.renderer);
  p.audio = std::make_unique<SdlAudio>();
  p.audio->Open();
  engine.SetRenderer(p.renderer.get());
  engine.SetAudio(p.audio.get());
  engine.SetScreenSize(p.renderer->outputSize());
  return true;
}

bool SdlPlatform::PumpEvents(engine::Engine& engine) {
  return impl_->pump ? impl_->pump->Pump(engine) : false;
}

bool SdlPlatform::vsync() const {
  return impl_->vsync;
}

void SdlPlatform::MeasureFrames(bool on) {
  if (impl_->renderer) impl_->renderer->SetMeasuring(on);
}

const FrameCost* SdlPlatform::lastFrameCost() const {
  return impl_->renderer ? &impl_->renderer->lastCost() : nullptr;
}

void SdlPlatform::Stop(engine::Engine& engine) {
  engine.SetRenderer(nullptr);
  engine.SetAudio(nullptr);
  engine.SetTextMeasurer(nullptr);
}

}  // namespace backend::sdl
