/*
 * Checks the three answers Acquire can give here: taken, held by another lock, and failed. Two
 * lock objects in one process compete like separate holders, so no second process is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/DataFolderLock.h"
#include "support/EngineFixture.h"

namespace {

using Result = engine::DataFolderLock::Result;

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
  testsupport::TempDir dir;
  testsupport::TempDir other;
  engine::DataFolderLock first, second, elsewhere;
  ASSERT_EQ(first.Acquire(dir.path()), Result::Acquired);
  EXPECT_TRUE(first.held());
  EXPECT_EQ(second.Acquire(dir.path()), Result::HeldElsewhere);
  EXPECT_FALSE(second.held());
  EXPECT_EQ(elsewhere.Acquire(other.path()), Result::Acquired) << "another folder has its own lock";
  // The first lock stays in scope, so it is Release and not destruction that frees the folder.
  first.Release();
  EXPECT_EQ(second.Acquire(dir.path()), Result::Acquired);
}

TEST(DataFolderLock, AFolderThatTakesNoLockFileFails) {
  testsupport::TempDir dir;
  const std::filesystem::path notAFolder = std::filesystem::path(dir.path()) / "file";
  // The temporary stream closes at the end of this statement, so the file exists before Acquire
  // tries to use it as a folder.
  std::ofstream(notAFolder) << "x";
  engine::DataFolderLock lock;
  EXPECT_EQ(lock.Acquire(notAFolder.string()), Result::Failed);
  EXPECT_FALSE(lock.error().empty());
  EXPECT_FALSE(lock.held());
}

}  // namespace
