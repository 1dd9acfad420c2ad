/*
 * Checks in which order due timers fire, and what a handle still means once its timer was
 * cancelled or has fired.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(EngineScheduler, FiresInDueOrderTiesInStartOrder) {
  Scheduler s;
  std::vector<int> order;
  s.start(30, [&] { order.push_back(3); });
  s.start(10, [&] { order.push_back(1); });
  s.start(10, [&] { order.push_back(2); });
  // popDue hands out one callback per call, and an empty one once nothing is due by 100, which
  // ends the loop.
  while (auto fn = s.popDue(100))
    fn();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(EngineScheduler, CancelledAndFiredHandlesAreStale) {
  Scheduler s;
  int fired = 0;
  TimerHandle a = s.start(10, [&] { ++fired; });
  TimerHandle b = s.start(20, [&] { ++fired; });
  s.cancel(a);
  while (auto fn = s.popDue(100))
    fn();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(s.pending(b));
  // The freed slot is reused; the old handle must not reach the new timer.
  TimerHandle c = s.start(50, [&] { fired += 10; });
  s.cancel(b);
  EXPECT_TRUE(s.pending(c));
}
