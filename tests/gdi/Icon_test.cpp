/*
 * Checks how an icon's stored description decides which loader is called, without loading a real
 * image. A recording implementation turns each loader call into a string in a vector owned by the
 * test. One test runs descriptions through reload() and compares the recorded calls; the other
 * calls the loaders directly and follows what each leaves in the description. An icon without an
 * implementation must accept the same calls and load nothing.
 */
#include "bx/drawing/Icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every loader call as "name(arguments)".
class RecordingIconImpl : public bx::IconImpl {
public:
    // The vector is borrowed, so it must outlive the icon that owns this object; the tests declare
    // it first.
    explicit RecordingIconImpl(std::vector<std::string>* calls) : calls_(calls) {}

    void loadResourceIconSized(int id, int size) override { record("loadResourceIconSized", id, size); }
    void loadResourceIcon(int id) override { record("loadResourceIcon", id); }
    void loadIconFile(const std::u16string& file, int size) override { record("loadIconFile", file, size); }
    void extractAssociatedIcon(const std::u16string& file, int index) override
    {
        record("extractAssociatedIcon", file, index);
    }
    void extractIconByIndex(const std::u16string& file, int index) override
    {
        record("extractIconByIndex", file, index);
    }

private:
    static std::string text(int v) { return std::to_string(v); }
    // Each UTF-16 unit is cut to one char, which is enough for the plain ASCII names used here.
    static std::string text(const std::u16string& s) { return std::string(s.begin(), s.end()); }
    template <class... Args> void record(const char* name, const Args&... args)
    {
        std::string call = std::string(name) + "(";
        // Empty for the first argument and a comma afterwards, so ("b.ico", 24) is recorded as
        // "(b.ico,24)" with no comma in front.
        const char* comma = "";
        ((call += comma + text(args), comma = ","), ...);
        calls_->push_back(call + ")");
    }
    std::vector<std::string>* calls_;
};

TEST(Icon, ReloadChoosesTheLoaderFromTheDescription)
{
    struct Case {
        std::u16string file, name;
        int id, size;
        std::vector<std::string> expected;
    };
    // A file name takes precedence over an id. Only the last extension counts, in any case: a.Ico
    // is loaded as an icon file at the given size, but a.ico.txt goes to the associated icon with
    // the described index 0. Without a file, a resource is loaded only when the name is empty and
    // the id is positive, so "MAIN", 0 and -3 load nothing.
    const Case cases[] = {
        {u"icons/a.ico", u"", 0, 32, {"loadIconFile(icons/a.ico,32)"}},
        {u"icons/a.Ico", u"", 7, 16, {"loadIconFile(icons/a.Ico,16)"}},
        {u"tool.exe", u"", 0, 32, {"extractAssociatedIcon(tool.exe,0)"}},
        {u"README", u"", 0, 32, {"extractAssociatedIcon(README,0)"}},
        {u"name.", u"", 0, 32, {"extractAssociatedIcon(name.,0)"}},
        {u"a.ico.txt", u"", 0, 32, {"extractAssociatedIcon(a.ico.txt,0)"}},
        {u"", u"", 101, 32, {"loadResourceIconSized(101,32)"}},
        {u"", u"", 0, 32, {}},
        {u"", u"MAIN", 101, 32, {}},
        {u"", u"", -3, 32, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        bx::Icon icon;
        icon.describe(c.file, c.name, c.id, 0, c.size);
        icon.reload();  // no implementation: nothing happens
        icon.setImpl(std::make_unique<RecordingIconImpl>(&calls));
        icon.reload();
        EXPECT_EQ(calls, c.expected) << std::string(c.file.begin(), c.file.end());
    }
}

TEST(Icon, LoadersClearTheDescriptionAndForward)
{
    std::vector<std::string> calls;
    bx::Icon icon;
    EXPECT_EQ(icon.getSize(), 32);
    EXPECT_EQ(icon.getIndex(), -1);
    icon.describe(u"x.ico", u"N", 5, 2, 48);
    // The id passed in is not stored: getId() gives 0 afterwards. The size also becomes 0, not the
    // 32 of a new icon.
    icon.loadResourceIcon(9);  // without an implementation: cleared, nothing loaded
    EXPECT_TRUE(icon.getFile().empty());
    EXPECT_TRUE(icon.getName().empty());
    EXPECT_EQ(icon.getId(), 0);
    EXPECT_EQ(icon.getIndex(), -1);
    EXPECT_EQ(icon.getSize(), 0);

    icon.loadIconFile(u"b.ico", 24);  // keeps file and size even without an implementation
    EXPECT_EQ(icon.getFile(), u"b.ico");
    EXPECT_EQ(icon.getSize(), 24);

    icon.extractAssociatedIcon(u"c.txt", 3);  // only with an implementation
    EXPECT_TRUE(icon.getFile().empty());

    icon.setImpl(std::make_unique<RecordingIconImpl>(&calls));
    icon.extractAssociatedIcon(u"c.txt", 3);
    EXPECT_EQ(icon.getFile(), u"c.txt");
    EXPECT_EQ(icon.getIndex(), 3);
    // Forwarded like the call before it, but the file is cleared and not stored again, so reload()
    // could not repeat this load from the description.
    icon.extractIconByIndex(u"d.exe", 1);
    EXPECT_TRUE(icon.getFile().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"extractAssociatedIcon(c.txt,3)", "extractIconByIndex(d.exe,1)"}));

    icon.releaseImpl();
    EXPECT_EQ(icon.getImpl(), nullptr);
}

}  // namespace
