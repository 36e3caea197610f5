/*
 * Tests WindowsVersion, a static probe that reports a major and minor version only when the
 * system's osName is exactly "Windows". It reads those numbers from text returned by a replaceable
 * version source. setSystem and setVersionSource set static state, so the table test calls reset
 * before each case. The version text is fetched at most once per reset. FakeSystem supplies the OS
 * name, and its other services return fixed values.
 */
#include <gtest/gtest.h>

#include "platform/Backend.h"
#include "shell/WindowsVersion.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

class FakeSystem : public pf::SystemServices {
public:
    explicit FakeSystem(std::string name) : name_(std::move(name)) {}
    std::string osName() const override { return name_; }
    bool openUrl(const std::string&) override { return false; }
    void showErrorBox(const std::string&) override {}
    std::string userDataPath() const override { return "/tmp/"; }
    std::string basePath() const override { return "/tmp/"; }

private:
    std::string name_;
};

class WindowsVersionTest : public ::testing::Test {
protected:
    test::FreshServices services_;
};

struct VersionCase {
    const char* os;
    const char* text;
    int major;
    int minor;
};

TEST_F(WindowsVersionTest, ReadsTheFirstVersionNumberOnWindowsOnly) {
    // The first "Version" followed by digits, a dot and digits is taken. "Version 7" with no dot,
    // "7." with no minor and "x.1" are passed over, so the last Windows case yields 8.2.
    const VersionCase cases[] = {
        {"Windows", "Microsoft Windows [Version 6.1.7601]", 6, 1},
        {"Windows", "Microsoft Windows [Version 10.0.19045.3803]", 10, 0},
        {"Windows", "no version here", 0, 0},
        {"Windows", "Version 7", 0, 0},
        {"Windows", "Version 7. then Version x.1 then Version 8.2", 8, 2},
        {"Linux", "Microsoft Windows [Version 6.1.7601]", 0, 0},
        {"windows", "Microsoft Windows [Version 6.1.7601]", 0, 0},  // the name must match exactly
    };
    for (const VersionCase& c : cases) {
        WindowsVersion::reset();
        FakeSystem system(c.os);
        WindowsVersion::setSystem(&system);
        int asked = 0;
        // The lambda captures asked by reference to count how often the text is read. The check
        // allows zero reads, as for the non-Windows names.
        WindowsVersion::setVersionSource([&] {
            ++asked;
            return std::string(c.text);
        });
        EXPECT_EQ(WindowsVersion::major(), c.major) << c.os << " " << c.text;
        EXPECT_EQ(WindowsVersion::minor(), c.minor) << c.os << " " << c.text;
        EXPECT_LE(asked, 1) << "probed once";
    }
}

TEST_F(WindowsVersionTest, ComparesWithTheProbedVersion) {
    FakeSystem system("Windows");
    WindowsVersion::setSystem(&system);
    WindowsVersion::setVersionSource([] { return std::string("Microsoft Windows [Version 6.1.7601]"); });
    EXPECT_TRUE(WindowsVersion::isWindows());
    // Major is compared first, then minor, so 6.1 counts as at least 5.9 even though 1 is less
    // than 9.
    EXPECT_TRUE(WindowsVersion::isAtleast(6, 1));
    EXPECT_TRUE(WindowsVersion::isAtleast(5, 9));
    EXPECT_FALSE(WindowsVersion::isAtleast(6, 2));
    EXPECT_FALSE(WindowsVersion::isAtleast(7, 0));
}

TEST_F(WindowsVersionTest, WithoutAVersionEverythingIsZero) {
    FakeSystem system("Linux");
    WindowsVersion::setSystem(&system);
    EXPECT_FALSE(WindowsVersion::isWindows());
    // With no version probed, both numbers read as 0, so only a request for 0.0 passes.
    EXPECT_TRUE(WindowsVersion::isAtleast(0, 0));
    EXPECT_FALSE(WindowsVersion::isAtleast(1, 0));
}

}  // namespace
}  // namespace bh
