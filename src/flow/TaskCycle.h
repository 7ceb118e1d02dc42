#pragma once
// The cycle of eight tasks and when the bank closes.
namespace bank {

struct TaskCycle {
  static constexpr int kTasks = 8;
  // The task scene of a task index; null outside 0..7.
  static const char* sceneOf(int task);
  // The position after `i`: 0 after 7, otherwise i + 1.
  static int next(int i) { return i == 7 ? 0 : i + 1; }
  // The bank closes before the customers at positions 2, 4 and 6.
  static bool closesBank(int newPosition) { return newPosition == 2 || newPosition == 4 || newPosition == 6; }
  // Where this run keeps the position: a field of the token machine
  // controller created last, which keeps it after its scene has gone; null
  // before a token machine was made. The lobby, above this folder, sets it.
  static inline int* (*runPosition)() = nullptr;
};

}  // namespace bank
