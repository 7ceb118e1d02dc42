// Every number on the command line is read whole, finite and in range, or
// refused with a line naming the option, the range and what was given.
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace bank::test {
namespace {

// Feeds argument lists through parseOptions as a command line would and checks both outcomes. The
// helper takes its list by value, so the strings are writable and outlive the call, and returns
// the parser's verdict while filling the caller's options and error text. One test walks a table
// of refused inputs and compares how each message begins; the other parses one accepted line and
// compares the stored values.
bool parse(std::vector<std::string> args, Options& o, std::string& error) {
  args.insert(args.begin(), "bank-game");
  std::vector<char*> argv;
  // Pointers are collected only after the program name is inserted, because that insertion can
  // move the strings and leave earlier pointers dangling.
  for (auto& a : args) argv.push_back(a.data());
  return parseOptions(int(argv.size()), argv.data(), o, error);
}

TEST(Options, NumbersThatAreNotFiniteWholeOrInRangeAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // the start of the message
  };
  const Case cases[] = {
      {{"--seed", "nan"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"nan\""},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "1.5"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--seed", "0x10"}, "--seed needs a whole number"},
      {{"--seed", " 7"}, "--seed needs a whole number"},
      {{"--autoplay", "nan"}, "--autoplay needs a whole number from 0 to 1000000000, not \"nan\""},
      {{"--autoplay", "3e2"}, "--autoplay needs a whole number"},
      {{"--autoplay", "2147483648"}, "--autoplay needs a whole number"},
      {{"--quit-after", "nan"}, "--quit-after needs a number from 0 to 604800, not \"nan\""},
      {{"--quit-after", "inf"}, "--quit-after needs a number"},
      {{"--quit-after", "1e300"}, "--quit-after needs a number"},
      {{"--quit-after", "-0.5"}, "--quit-after needs a number"},
      {{"--quit-after", "2s"}, "--quit-after needs a number"},
      {{"--at", "NAN"}, "--at needs a number"},
      {{"--size", "1280x720junk"}, "--size's height needs a whole number from 64 to 16384"},
      {{"--size", "nanx720"}, "--size's width needs a whole number"},
      {{"--size", "32x32"}, "--size's width needs a whole number from 64"},
      {{"--size", "1280"}, "--size is WxH"},
      {{"--local-time", "25:00"}, "--local-time's hour needs a whole number from 0 to 23"},
      {{"--local-time", "12:60:00"}, "--local-time's minute needs"},
      {{"--local-time", "12"}, "--local-time is HH:MM or HH:MM:SS"},
      {{"--local-time", "12:00:00:00"}, "--local-time is HH:MM or HH:MM:SS"},
      {{"--local-time", "12:"}, "--local-time's minute needs"},
  };
  for (auto& c : cases) {
    // Fresh for each case, so nothing left by one refused parse can affect the next.
    Options o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error)) << c.args[0] << " " << c.args[1];
    // Searching backwards from position 0 can match only at the start, so 0 means the message
    // begins with the expected text and npos fails the check.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.args[1] << ": " << error;
  }
}

TEST(Options, NumbersInRangeAreTakenExactly) {
  Options o;
  std::string error;
  // Asserted, not expected, since quitAfter is dereferenced below and has a value only if parsing
  // succeeded.
  ASSERT_TRUE(parse({"--seed", "18446744073709551615", "--autoplay", "+14", "--quit-after", "2.5e1", "--at", "0",
                     "--size", "800x600", "--local-time", "07:05"},
                    o, error))
      << error;
  // This is 2^64 - 1; read through a double it would round up to 2^64.
  EXPECT_EQ(o.seed, 18446744073709551615u);  // beyond a double's whole numbers
  EXPECT_EQ(o.autoplay, 14);
  EXPECT_EQ(*o.quitAfter, 25.0);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.localClock.hour, 7);
  EXPECT_EQ(o.localClock.minute, 5);
  // "07:05" gives no seconds, so they must read as 0.
  EXPECT_EQ(o.localClock.second, 0);
}

}  // namespace
}  // namespace bank::test
