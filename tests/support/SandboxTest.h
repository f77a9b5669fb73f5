#pragma once
#include <gtest/gtest.h>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <vector>

namespace kest::test {

// Resets the sandbox records before each test; after it, closes what the test opened and checks that no
// top-level window was left behind, no assertion was recorded beyond those the test expected, and no record
// names its source file by an absolute path.
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test expects this many assertions (in total) to be recorded.
    void expectAssertions(std::size_t count) { m_expectedAssertions = count; }

private:
    std::vector<QPointer<QWidget>> m_topLevelsBefore;
    std::size_t m_expectedAssertions = 0;
};

} // namespace kest::test
