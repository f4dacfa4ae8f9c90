#include "platform/sdl/x11_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>

namespace kv::sdl {

namespace {

// Xlib keeps one error handler for the whole process: while the server is asked to attach the
// shared memory, a handler of our own notes the refusal instead of ending the program.
struct AttachTrap {
  bool refused = false;
};
AttachTrap& Trap() {
  static AttachTrap trap;
  return trap;
}
int NoteRefusal(Display*, XErrorEvent*) {
  Trap().refused = true;
  return 0;
}

}  // namespace

struct X11Presenter::Connection {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;

  ~Connection() {
    if (gc != nullptr) XFreeGC(display, gc);
  }
};

struct X11Presenter::Buffer {
  Display* display = nullptr;
  XShmSegmentInfo shm{};
  XImage* image = nullptr;
  bool attached = false;

  ~Buffer() {
    if (attached) {
      XShmDetach(display, &shm);
      // The server lets go of the memory before the program does.
      XSync(display, False);
    }
    if (image != nullptr) {
      image->data = nullptr;  // the shared memory is not the image's to free
      XDestroyImage(image);
    }
    if (shm.shmaddr != nullptr && shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm.shmaddr);
  }

  // A buffer of the given size the server has attached, or null.
  static std::unique_ptr<Buffer> Make(const Connection& c, int width, int height) {
    auto b = std::make_unique<Buffer>();
    b->display = c.display;
    b->shm.shmaddr = nullptr;
    b->image = XShmCreateImage(c.display, c.visual, static_cast<unsigned>(c.depth), ZPixmap, nullptr, &b->shm,
                               static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (b->image == nullptr) return nullptr;
    const bool hostOrder = (b->image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    if (b->image->bits_per_pixel != 32 || !hostOrder || b->image->bytes_per_line % 4 != 0) return nullptr;
    const auto bytes = static_cast<std::size_t>(b->image->bytes_per_line) * static_cast<std::size_t>(height);
    b->shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (b->shm.shmid < 0) return nullptr;
    b->shm.shmaddr = static_cast<char*>(shmat(b->shm.shmid, nullptr, 0));
    b->image->data = b->shm.shmaddr;
    b->shm.readOnly = False;
    bool attached = false;
    if (b->shm.shmaddr != reinterpret_cast<char*>(-1)) {
      Trap().refused = false;
      XSync(c.display, False);
      const XErrorHandler earlier = XSetErrorHandler(&NoteRefusal);
      attached = XShmAttach(c.display, &b->shm) != 0;
      XSync(c.display, False);
      XSetErrorHandler(earlier);
      attached = attached && !Trap().refused;
    }
    // Marked for removal now, the memory goes when both sides let go, even if the program ends
    // without a word.
    shmctl(b->shm.shmid, IPC_RMID, nullptr);
    if (!attached) return nullptr;
    b->attached = true;
    return b;
  }

  PixelTarget Target() const {
    return PixelTarget{reinterpret_cast<std::uint32_t*>(image->data), image->width, image->height,
                       image->bytes_per_line / 4};
  }
};

std::unique_ptr<X11Presenter> X11Presenter::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto c = std::make_unique<Connection>();
  c->display = info.info.x11.display;
  c->window = info.info.x11.window;
  if (XShmQueryExtension(c->display) == False) return nullptr;
  XWindowAttributes a{};
  if (XGetWindowAttributes(c->display, c->window, &a) == 0 || a.visual == nullptr) return nullptr;
  // SDL takes a DirectColor visual where there is one and gives it a straight colour map, so
  // that it shows pixels as a TrueColor one does.
  const bool direct = a.visual->c_class == TrueColor || a.visual->c_class == DirectColor;
  if (!direct || a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0x00FF00 ||
      a.visual->blue_mask != 0x0000FF) {
    return nullptr;
  }
  c->visual = a.visual;
  c->depth = a.depth;
  c->gc = XCreateGC(c->display, c->window, 0, nullptr);
  if (c->gc == nullptr) return nullptr;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  std::unique_ptr<X11Presenter> presenter(new X11Presenter(std::move(c)));
  if (presenter->Draw(std::max(w, 1), std::max(h, 1)).pixels == nullptr) return nullptr;
  return presenter;
}

X11Presenter::X11Presenter(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

// The buffer (declared after the connection) goes first.
X11Presenter::~X11Presenter() = default;

bool X11Presenter::Holds(int width, int height) const {
  return buffer_ != nullptr && buffer_->image->width == width && buffer_->image->height == height;
}

PixelTarget X11Presenter::Draw(int width, int height) {
  AwaitServer();
  if (!Holds(width, height)) {
    buffer_.reset();
    buffer_ = Buffer::Make(*connection_, width, height);
    if (buffer_ == nullptr) return {};
  }
  return buffer_->Target();
}

void X11Presenter::Put(const Placement& area) {
  if (buffer_ == nullptr || area.width <= 0 || area.height <= 0) return;
  Display* d = connection_->display;
  // The server sends word when it has copied the picture; that word carries the request's
  // number, which is all the program needs: Xlib remembers the last number the server answered.
  XShmPutImage(d, connection_->window, connection_->gc, buffer_->image, area.x, area.y, area.x, area.y,
               static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), True);
  putRequest_ = NextRequest(d) - 1;
  putPending_ = true;
  unsent_ = true;
}

bool X11Presenter::Send() {
  if (!unsent_) return false;
  unsent_ = false;
  XFlush(connection_->display);
  return true;
}

bool X11Presenter::ServerDone() {
  if (!putPending_) return true;
  // Reads what the server has sent, without waiting; SDL still gets every event.
  XEventsQueued(connection_->display, QueuedAfterReading);
  if (LastKnownRequestProcessed(connection_->display) >= putRequest_) putPending_ = false;
  return !putPending_;
}

void X11Presenter::AwaitServer() {
  if (ServerDone()) return;
  ++waits_;
  XSync(connection_->display, False);
  putPending_ = false;
}

}  // namespace kv::sdl
