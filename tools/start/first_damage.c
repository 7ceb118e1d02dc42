// Starts a program and tells how long the X server took to receive its
// first drawing: the first damage on the root window, which every window's
// drawing reaches (no compositor runs under Xvfb).
// Usage: first_damage [--content] TIMEOUT_S PROGRAM [ARGS...]
// --content: the first damage after which the damaged part of the screen is
// not all one colour (a program that shows a blank window before its first
// frame).
// Prints "pid=P first_damage_ms=T" once the damage comes (or
// "pid=P first_damage_ms=none" when the program ends or the time runs out),
// then waits for the program and ends with its exit code.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Whether the damaged part of the screen shows more than one colour.
static int shows_content(Display* d, Damage damage) {
  XserverRegion parts = XFixesCreateRegion(d, NULL, 0);
  XDamageSubtract(d, damage, None, parts);
  XRectangle box;
  int n = 0;
  XRectangle* r = XFixesFetchRegionAndBounds(d, parts, &n, &box);
  if (r) XFree(r);
  XFixesDestroyRegion(d, parts);
  if (n == 0 || box.width == 0 || box.height == 0) return 0;
  XImage* im = XGetImage(d, DefaultRootWindow(d), box.x, box.y, box.width, box.height, AllPlanes, ZPixmap);
  if (!im) return 0;
  unsigned long first = XGetPixel(im, 0, 0);
  int content = 0;
  for (int y = 0; y < box.height && !content; ++y)
    for (int x = 0; x < box.width && !content; ++x) content = XGetPixel(im, x, y) != first;
  XDestroyImage(im);
  return content;
}

int main(int argc, char** argv) {
  int content = argc > 1 && strcmp(argv[1], "--content") == 0;
  argv += content;
  argc -= content;
  if (argc < 3) {
    fprintf(stderr, "usage: first_damage [--content] TIMEOUT_S PROGRAM [ARGS...]\n");
    return 2;
  }
  double limit_ms = atof(argv[1]) * 1e3;
  Display* d = XOpenDisplay(NULL);
  int event_base = 0, error_base = 0;
  int fixes_event = 0, fixes_error = 0;
  if (!d || !XDamageQueryExtension(d, &event_base, &error_base) ||
      !XFixesQueryExtension(d, &fixes_event, &fixes_error)) {
    fprintf(stderr, "first_damage: no X display with the DAMAGE extension\n");
    return 2;
  }
  Damage damage = XDamageCreate(d, DefaultRootWindow(d), XDamageReportNonEmpty);
  // Whatever was drawn before the start does not count.
  XDamageSubtract(d, damage, None, None);
  XSync(d, False);
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
  }
  XDamageSubtract(d, damage, None, None);
  XSync(d, False);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  if (!getenv("FIRST_DAMAGE_STDERR")) posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  double t0 = now_ms();
  if (posix_spawnp(&pid, argv[2], &files, NULL, argv + 2, environ) != 0) {
    perror("first_damage: cannot start the program");
    return 2;
  }
  double first = -1;
  int status = 0, ended = 0;
  while (first < 0) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type != event_base + XDamageNotify || first >= 0) continue;
      double at = now_ms() - t0;
      if (!content || shows_content(d, damage)) first = at;
    }
    if (first >= 0) break;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = 1;
      break;
    }
    double left = limit_ms - (now_ms() - t0);
    if (left <= 0) break;
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, left < 20 ? (int)left + 1 : 20);
  }
  if (first >= 0) printf("pid=%d first_damage_ms=%.2f\n", (int)pid, first);
  else printf("pid=%d first_damage_ms=none\n", (int)pid);
  fflush(stdout);
  XDamageDestroy(d, damage);
  XCloseDisplay(d);
  if (!ended) {
    if (first < 0) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
