// Clicks the left button at a window point through XTest, logging the
// CLOCK_REALTIME nanoseconds of each press to stdout.
//   click X Y COUNT
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void pause(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, NULL);
}

int main(int argc, char** argv) {
  if (argc != 4)
    return 2;
  Display* d = XOpenDisplay(NULL);
  if (!d)
    return 1;
  int x = atoi(argv[1]), y = atoi(argv[2]), n = atoi(argv[3]);
  XTestFakeMotionEvent(d, -1, x, y, 0);
  XSync(d, False);
  pause(300);
  srand(7);
  for (int i = 0; i < n; ++i) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    XTestFakeButtonEvent(d, 1, True, 0);
    XFlush(d);
    printf("click %lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    pause(60);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
    pause(250 + rand() % 200); // off the frame and mixer cadences
  }
  XCloseDisplay(d);
  return 0;
}
