/* Watches a window's picture so that a test can wait for the program instead of the clock.
 *
 *   x_frames WINDOW changes N TIMEOUT_MS   ends once the picture changed N times
 *   x_frames WINDOW stable MS TIMEOUT_MS   ends once the picture stayed the same for MS
 *   x_frames WINDOW gametime UNITS TIMEOUT_MS
 *                                          ends once at least 4 changes and about UNITS time
 *                                          units (1/50 s) of game time went by
 *
 * Exit status 0 when it happened, 1 on timeout, 2 when the window cannot be read. A picture
 * that changes means the program swapped a frame; two changes mean a whole frame was run after
 * the watch began, so its event pump saw whatever was sent before. Grabbing takes a few
 * milliseconds, where an ImageMagick grab takes a tenth of a second.
 *
 * Game time: a frame that follows a pass longer than a third of a second moves nothing and
 * draws the same picture again, so only changed pictures count, each for the wall time since
 * the last change and never more than a third of a second. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int gone;
static int on_error(Display *d, XErrorEvent *e) {
  (void)d;
  (void)e;
  gone = 1;
  return 0;
}

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int digest(Display *d, Window w, uint64_t *out) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || gone) return 0;
  XImage *img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  XSync(d, False);
  if (!img || gone) return 0;
  uint64_t h = 1469598103934665603ull;
  const unsigned char *p = (const unsigned char *)img->data;
  size_t n = (size_t)img->bytes_per_line * img->height;
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
  XDestroyImage(img);
  *out = h;
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 5 ||
      (strcmp(argv[2], "changes") && strcmp(argv[2], "stable") && strcmp(argv[2], "gametime"))) {
    fprintf(stderr, "usage: x_frames WINDOW changes|stable|gametime VALUE TIMEOUT_MS\n");
    return 2;
  }
  Display *d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "x_frames: no display\n");
    return 2;
  }
  XSetErrorHandler(on_error);
  Window w = (Window)strtoul(argv[1], NULL, 0);
  int changes = !strcmp(argv[2], "changes"), gametime = !strcmp(argv[2], "gametime");
  double units = 0.0;
  double want = atof(argv[3]), timeout = atof(argv[4]);
  double start = now_ms(), since = start;
  uint64_t last, cur;
  int seen = 0;
  if (!digest(d, w, &last)) {
    fprintf(stderr, "x_frames: window %s unreadable\n", argv[1]);
    return 2;
  }
  for (;;) {
    struct timespec pause = {0, 4 * 1000 * 1000};
    nanosleep(&pause, NULL);
    if (!digest(d, w, &cur)) {
      fprintf(stderr, "x_frames: window %s unreadable\n", argv[1]);
      return 2;
    }
    double t = now_ms();
    if (cur != last) {
      double step = t - since;
      last = cur;
      since = t;
      ++seen;
      units += (step < 1000.0 / 3 ? step : 1000.0 / 3) * 0.05;
      if (changes && seen >= want) return 0;
      if (gametime && seen >= 4 && units >= want) return 0;
    } else if (!changes && !gametime && t - since >= want) {
      return 0;
    }
    if (t - start > timeout) {
      if (changes)
        fprintf(stderr, "x_frames: %d of %.0f changes in %.0f ms\n", seen, want, timeout);
      else if (gametime)
        fprintf(stderr, "x_frames: %d changes, %.1f of %.0f time units in %.0f ms\n", seen, units,
                want, timeout);
      else fprintf(stderr, "x_frames: never still for %.0f ms in %.0f ms\n", want, timeout);
      return 1;
    }
  }
}
