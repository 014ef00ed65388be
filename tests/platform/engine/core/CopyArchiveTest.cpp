// Copies through the field list when the list depends on the component's state: the walk of the
// copy's fields parts from the original's, and the copy says so instead of reading one field's
// value into another.
#include <gtest/gtest.h>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// Reads `count` only while it has no `name`: a copy, born nameless, asks for a field the
// original never wrote.
struct Moody final : Component {
    static constexpr std::string_view kTypeName = "Moody";
    int count = 0;
    std::string name;
    void Fields(Archive& ar) override {
        if (name.empty()) Field(ar, "count", count);
        Field(ar, "name", name);
    }
};

TEST(CopyArchive, AFieldListThatFollowsStateIsReportedAndTheCopyKeepsItsDefaults) {
    Moody original;
    original.count = 3;
    original.name = "x";
    LogCapture log;
    const auto copy = ComponentRegistry::CopierOf<Moody>()(original);
    const auto& moody = static_cast<const Moody&>(*copy);
    EXPECT_EQ(moody.count, 0);
    EXPECT_EQ(moody.name, "");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "[Engine] A copy of a Moody did not follow its fields; the rest keeps its "
                  "defaults"});

    original.name.clear();  // now both walks read count, then name
    log.Clear();
    const auto same = ComponentRegistry::CopierOf<Moody>()(original);
    EXPECT_EQ(static_cast<const Moody&>(*same).count, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace lexora
