// The Windows side's reader of compiled catalogs, on the files that msgfmt makes,
// with glibc's gettext as the reference for what a catalog says.
#include "platform/win32/catalogFile.h"

#include "tests/fileBytes.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern "C" int _nl_msg_cat_cntr;  // glibc: a change of LANGUAGE takes effect once it is raised

namespace {

// Binary mode and the iterator pair keep the NUL bytes that fill a compiled catalog. A file that
// cannot be opened yields an empty string, which the tests catch through open or a check of the
// size.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> languages()
{
    std::vector<std::string> names;
    std::ifstream in(LINGUAS);
    // One language code is taken per line; blank lines and lines that start with # are left out.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            names.push_back(line);
    return names;
}

std::string catalogPath(const std::string& language)
{
    // This is the layout gettext searches below a bound directory, so the reader and
    // bindtextdomain can be pointed at the same files.
    return std::string(CATALOGS) + "/" + language + "/LC_MESSAGES/tq7conf.mo";
}

// A catalog of one language with a plural entry ("%d file"/"%d files"), compiled
// by msgfmt into folder/language/LC_MESSAGES/domain.mo; the form i reads "form i".
std::string compileCatalog(const std::string& folder, const std::string& domain, const std::string& language,
                           const std::string& pluralForms, int forms, const std::string& options = "")
{
    const std::string po = folder + "/" + domain + ".po";
    std::ofstream out(po);
    // The entry with the empty msgid is the catalog's header. The charset and the plural rule are
    // lines inside its text, each ended by an escaped newline.
    out << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        << "\"Plural-Forms: " << pluralForms << "\\n\"\n\n"
        << "msgid \"Close\"\nmsgstr \"Zu\"\n\n"
        << "msgid \"%d file\"\nmsgid_plural \"%d files\"\n";
    for (int i = 0; i < forms; ++i)
        out << "msgstr[" << i << "] \"form " << i << "\"\n";
    // Closing flushes the text to disk; without it msgfmt, started below, could read a partial
    // file.
    out.close();
    const std::string folderOfMo = folder + "/" + language + "/LC_MESSAGES";
    const std::string mo = folderOfMo + "/" + domain + ".mo";
    const std::string command = "mkdir -p '" + folderOfMo + "' && msgfmt " + options + " -o '" + mo + "' '" + po + "'";
    // An empty path tells the caller that mkdir or msgfmt failed, and each caller asserts on it
    // before reading.
    return std::system(command.c_str()) == 0 ? mo : std::string();
}

// gettext in language, through LANGUAGE, in a locale that is not C (one the test set makes).
class WithGettext : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null locale only asks for the current one. The answer is copied because a later
        // setlocale may overwrite the buffer it points to.
        const char* before = std::setlocale(LC_MESSAGES, nullptr);
        savedLocale = before ? before : "C";
        // In the C locale glibc ignores LANGUAGE and returns the msgids untranslated, so the
        // comparisons would have no reference.
        ASSERT_TRUE(std::setlocale(LC_MESSAGES, "de_DE.UTF-8")) << "the locale de_DE.UTF-8 is missing";
        const char* language = std::getenv("LANGUAGE");
        // An unset LANGUAGE is put back as an empty one, which gettext treats alike.
        savedLanguage = language ? language : "";
    }
    void TearDown() override
    {
        setenv("LANGUAGE", savedLanguage.c_str(), 1);
        ++_nl_msg_cat_cntr;
        std::setlocale(LC_MESSAGES, savedLocale.c_str());
    }
    void speak(const std::string& language)
    {
        // The variable is set before the counter is raised. With the counter unchanged, gettext
        // may answer from lookups cached for the previous language.
        setenv("LANGUAGE", language.c_str(), 1);
        ++_nl_msg_cat_cntr;
    }
    std::string savedLocale, savedLanguage;
};

// The texts of a catalog's .po file, single-line msgids only (enough to reach every kind).
std::vector<std::string> textsOf(const std::string& language)
{
    std::vector<std::string> texts;
    // Cutting the seven letters of the file name LINGUAS leaves its directory with the slash:
    // "/po/LINGUAS" has 11 characters, the first 4 are "/po/", and "de.po" is added. The .po files
    // must therefore lie beside that list.
    std::ifstream in(std::string(LINGUAS).substr(0, std::string(LINGUAS).size() - 7) + language + ".po");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 7, "msgid \"") == 0 && line.size() > 8 && line.find("\\\"") == std::string::npos)
            texts.push_back(line.substr(7, line.size() - 8));
    return texts;
}

}  // namespace

TEST_F(WithGettext, EveryCatalogReadsAsGettextReadsIt)
{
    bindtextdomain("tq7conf", CATALOGS);
    // gettext otherwise converts to the locale's charset; the results are compared byte for byte.
    bind_textdomain_codeset("tq7conf", "UTF-8");
    for (const std::string& language : languages()) {
        SCOPED_TRACE(language);
        const std::string bytes = readAll(catalogPath(language));
        CatalogFile catalog;
        ASSERT_TRUE(catalog.open(bytes.data(), bytes.size()));
        speak(language);
        const std::vector<std::string> texts = textsOf(language);
        // Without a lower bound, a .po file that was not found would give no texts and the loop
        // below would pass having compared nothing.
        ASSERT_GT(texts.size(), 30u);
        for (const std::string& text : texts) {
            const char* read = catalog.find(text.c_str());
            // dgettext returns the msgid itself for an unknown text, while find returns null. An
            // entry that msgfmt leaves out, being untranslated or fuzzy, stops the test here.
            ASSERT_NE(read, nullptr) << text;
            EXPECT_STREQ(read, dgettext("tq7conf", text.c_str())) << text;
        }
        // findPlural looks up by the singular alone; dngettext also wants the plural, its answer
        // for large counts when it has no translation.
        const char* one = "another instance holds the guard in %s but did not answer within %s second";
        const char* many = "another instance holds the guard in %s but did not answer within %s seconds";
        // Plural rules commonly look at n%10 and n%100, and 0 to 299 passes through every such
        // remainder three times.
        for (unsigned long n = 0; n < 300; ++n) {
            const char* form = catalog.findPlural(one, n);
            ASSERT_NE(form, nullptr) << n;
            EXPECT_STREQ(form, dngettext("tq7conf", one, many, n)) << n;
        }
        EXPECT_EQ(catalog.find("a text no catalog has"), nullptr);
        EXPECT_EQ(catalog.findPlural("%d text no catalog has", 2), nullptr);
    }
}

TEST_F(WithGettext, PluralRulesChooseTheFormGettextChooses)
{
    const struct {
        const char* language;
        const char* pluralForms;
        int forms;
    } rules[] = {
        {"ar",
         "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);", 6},
        {"sl", "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);", 4},
        {"ga", "nplurals=5; plural=n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4;", 5},
        {"ro", "nplurals=3; plural=(n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2);", 3},
        {"lt", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && (n%100<10 || n%100>=20) ? 1 : 2);", 3},
        {"cs", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", 3},
        {"is", "nplurals=2; plural=(n%10!=1 || n%100==11);", 2},
        {"mk", "nplurals=2; plural= n==1 || n%10==1 ? 0 : 1;", 2},
        {"tr", "nplurals=1; plural=0;", 1},
    };
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    bindtextdomain("rules", scratch.path.c_str());
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.pluralForms);
        const std::string mo = compileCatalog(scratch.path, "rules", rule.language, rule.pluralForms, rule.forms);
        ASSERT_FALSE(mo.empty());
        const std::string bytes = readAll(mo);
        CatalogFile catalog;
        ASSERT_TRUE(catalog.open(bytes.data(), bytes.size()));
        speak(rule.language);
        // Had gettext not found the catalog it would answer "%d file" or "%d files" rather than
        // "form i", so equality also shows that the reference was loaded. As an example, the first
        // rule sends 103 to form 3, 111 to form 4 and 102 to form 5.
        for (unsigned long n = 0; n < 1200; ++n)
            ASSERT_STREQ(catalog.findPlural("%d file", n), dngettext("rules", "%d file", "%d files", n)) << n;
    }
}

TEST(CatalogFile, BigEndianFilesReadAlike)
{
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string mo = compileCatalog(scratch.path, "big", "ru",
                                          "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                                          "(n%100<10 || n%100>=20) ? 1 : 2);",
                                          3, "--endianness=big");
    ASSERT_FALSE(mo.empty());
    const std::string bytes = readAll(mo);
    ASSERT_EQ(bytes.compare(0, 4, "\x95\x04\x12\xde"), 0);  // big-endian indeed
    CatalogFile catalog;
    ASSERT_TRUE(catalog.open(bytes.data(), bytes.size()));
    EXPECT_STREQ(catalog.find("Close"), "Zu");
    // 21 ends in 1 and is not 11 modulo 100, so form 0. 3 lies within 2 to 4 and is below 10, so
    // form 1. 11 fails both conditions and gets form 2.
    EXPECT_STREQ(catalog.findPlural("%d file", 21), "form 0");
    EXPECT_STREQ(catalog.findPlural("%d file", 3), "form 1");
    EXPECT_STREQ(catalog.findPlural("%d file", 11), "form 2");
}

TEST(CatalogFile, RefusesWhatIsNoWholeCatalog)
{
    const std::string good = readAll(catalogPath("de"));
    ASSERT_GT(good.size(), 100u);
    CatalogFile catalog;
    EXPECT_FALSE(catalog.open(nullptr, 0));
    EXPECT_FALSE(catalog.open("", 0));
    std::string badMagic = good;
    badMagic[0] = 'x';
    EXPECT_FALSE(catalog.open(badMagic.data(), badMagic.size()));
    std::string newerMajor = good;
    // The revision fills bytes 4 to 7 with its major number in the upper half, so in a
    // little-endian file byte 6 is the low byte of the major.
    newerMajor[6] = 1;  // revision 1.0: a format this reader does not know
    EXPECT_FALSE(catalog.open(newerMajor.data(), newerMajor.size()));
    std::string hugeCount = good;
    // Byte 11 is the top byte of the number of texts, which becomes at least 0x7F000000; tables of
    // 8 bytes a text could not fit in the file.
    hugeCount[11] = '\x7f';
    EXPECT_FALSE(catalog.open(hugeCount.data(), hugeCount.size()));
    std::string offsetOutside = good;
    // Bytes 12 to 15 give where the table of originals starts; the low two suffice while that is
    // below 65536. The casts keep a byte above 0x7F from becoming negative. Each table entry is a
    // 4-byte length, then a 4-byte offset, whose top byte is number 7.
    const std::size_t originals = static_cast<unsigned char>(good[12]) | static_cast<unsigned char>(good[13]) << 8;
    offsetOutside[originals + 7] = '\x7f';  // the first original's offset, far past the end
    EXPECT_FALSE(catalog.open(offsetOutside.data(), offsetOutside.size()));
    EXPECT_EQ(catalog.find("Close"), nullptr);  // a refused file leaves the catalog empty
    // Cut anywhere: refused, or read without reaching past the end (the sanitizer run sees to that).
    for (std::size_t size = 0; size < good.size(); size += 7) {
        // The copy has exactly the cut's size on the heap, so a read one byte too far leaves the
        // allocation and a sanitizer can report it; a shortened view of good would hide it. Steps
        // of 7 make the cuts fall at each position within a 4-byte field.
        const std::vector<char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        if (catalog.open(cut.data(), cut.size()))
            catalog.find("Close");
    }
    // The same object opens a whole file after all the refusals, so a failed open must leave
    // nothing behind that spoils the next.
    ASSERT_TRUE(catalog.open(good.data(), good.size()));
    EXPECT_STREQ(catalog.find("Close"), "Schließen");
}

TEST(CatalogFile, AMalformedRuleFallsBackToOneAndMany)
{
    const struct {
        const char* pluralForms;
        // The forms expected for the counts 1, 2 and 5. The fallback gives 0, 1, 1. The fourth
        // rule is well formed despite its brackets, and its 0, 2, 2 shows that it was followed and
        // not replaced by the fallback.
        unsigned long indexOf1, indexOf2, indexOf5;
    } cases[] = {
        {"nplurals=2; plural=n != ;", 0, 1, 1},           // incomplete
        {"nplurals=2; plural=(n % 0);", 0, 1, 1},         // divides by zero
        {"nplurals=2; plural=n > 1 ? 5 : 0;", 0, 0, 0},   // a form past the last: the first
        {"nplurals=3; plural=((((n==1 ? 0 : 2))));", 0, 2, 2},
        {"nplurals=2; plural=x;", 0, 1, 1},
        {"nplurals=2;", 0, 1, 1},
    };
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pluralForms);
        // msgfmt would refuse these rules: the file is written with a good one, then its header text replaced.
        const std::string room = "nplurals=2; plural=(n != 1 && n != 1 && n != 1 && n != 1 && n != 1);";
        const std::string mo = compileCatalog(scratch.path, "bad", "xx", room, 2);
        ASSERT_FALSE(mo.empty());
        std::string bytes = readAll(mo);
        const std::string good = "Plural-Forms: " + room;
        const std::size_t at = bytes.find(good);
        ASSERT_NE(at, std::string::npos);
        std::string replacement = std::string("Plural-Forms: ") + c.pluralForms;
        // The resize below would otherwise cut the rule short and test another one.
        if (replacement.size() > good.size())
            GTEST_FAIL() << "the case's rule is longer than the header's room";
        // Padding with spaces to the same length leaves the position and length of every text in
        // the file as the tables state them.
        replacement.resize(good.size(), ' ');
        bytes.replace(at, good.size(), replacement);
        CatalogFile catalog;
        // A malformed rule does not make open refuse the file; only the choice of the form falls
        // back.
        ASSERT_TRUE(catalog.open(bytes.data(), bytes.size()));
        // The index is checked rather than the text, because the catalog holds two forms while the
        // fourth rule also chooses index 2.
        EXPECT_EQ(catalog.pluralIndex(1), c.indexOf1);
        EXPECT_EQ(catalog.pluralIndex(2), c.indexOf2);
        EXPECT_EQ(catalog.pluralIndex(5), c.indexOf5);
    }
}

// What the parse of the rule from src does in a thread whose stack is small, as a
// Windows thread's megabyte is next to the deep frames of a sanitized build.
unsigned long pluralIndexOnSmallStack(const CatalogFile& catalog, unsigned long count)
{
    struct Job {
        const CatalogFile* catalog;
        unsigned long count, index;
    } job = {&catalog, count, 0};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // The size must be set before pthread_create, which reads it from the attributes.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    const auto run = [](void* data) -> void* {
        Job* job = static_cast<Job*>(data);
        job->index = job->catalog->pluralIndex(job->count);
        return nullptr;
    };
    EXPECT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    // The thread writes into job, which lives on this stack, so the function has to wait for it
    // before reading the index or returning.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return job.index;
}

// A header may nest a rule past any need: "1 ? 1 ? ... 0 : 0 ..." 20,000 deep is
// refused as malformed, not followed down until the stack runs out.
TEST(CatalogFile, ARuleNestedTooDeepIsMalformed)
{
    const int steps = 20000;
    // The result is a valid expression of 80,001 characters whose value is 0 for any count: each
    // condition is 1, and the innermost branch is 0.
    std::string deep;
    for (int i = 0; i < steps; ++i)
        deep += "1?";
    deep += "0";
    for (int i = 0; i < steps; ++i)
        deep += ":0";
    const std::string deepForms = "nplurals=2; plural=" + deep + ";";
    // Room for it in a header that msgfmt takes: a long rule without nesting.
    std::string room = "nplurals=2; plural=(n != 1";
    // Each round adds 10 characters until the rule is at least as long as the deep one, so the
    // later resize only pads and cuts nothing off.
    while (room.size() < deepForms.size())
        room += " && n != 1";
    room += ");";
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string mo = compileCatalog(scratch.path, "deep", "xx", room, 2);
    ASSERT_FALSE(mo.empty());
    std::string bytes = readAll(mo);
    const std::size_t at = bytes.find("Plural-Forms: " + room);
    ASSERT_NE(at, std::string::npos);
    std::string replacement = "Plural-Forms: " + deepForms;
    // 14 is the length of "Plural-Forms: ", so the replacement covers exactly the text that was
    // found and the file keeps its layout.
    replacement.resize(room.size() + 14, ' ');
    bytes.replace(at, replacement.size(), replacement);
    CatalogFile catalog;
    ASSERT_TRUE(catalog.open(bytes.data(), bytes.size()));
    // Rule and fallback both give 0 here, so this count shows only that the call came back; the
    // count of 2 tells them apart.
    EXPECT_EQ(pluralIndexOnSmallStack(catalog, 1), 0u);
    EXPECT_EQ(pluralIndexOnSmallStack(catalog, 2), 1u);  // the fallback's "many"; the rule itself gives 0
}

TEST(CatalogNameFor, TheCatalogOfEachWindowsLanguage)
{
    // A Windows language identifier has the language in its low ten bits and the region above
    // them: 0x0407, 0x0807 and 0x0C07 all reduce to 7, German. Chinese alone needs the region too,
    // to choose between zh_CN and zh_TW. Null means that no catalog is to be used.
    const struct {
        unsigned short id;
        const char* name;
    } cases[] = {
        {0x0407, "de"}, {0x0807, "de"}, {0x0C07, "de"}, {0x040C, "fr"}, {0x0C0C, "fr"}, {0x0C0A, "es"},
        {0x080A, "es"}, {0x0410, "it"}, {0x0416, "pt_BR"}, {0x0816, "pt_BR"}, {0x0415, "pl"},
        {0x0419, "ru"}, {0x0411, "ja"}, {0x0412, "ko"}, {0x0804, "zh_CN"}, {0x1004, "zh_CN"},
        {0x0404, "zh_TW"}, {0x0C04, "zh_TW"}, {0x1404, "zh_TW"}, {0x7C04, "zh_TW"},
        {0x0409, nullptr}, {0x0809, nullptr}, {0x0413, nullptr}, {0x0000, nullptr}, {0xFFFF, nullptr},
        {0x0507, nullptr},  // 0x107: not German, whose primary identifier is the low ten bits
    };
    for (const auto& c : cases) {
        const char* name = catalogNameFor(c.id);
        EXPECT_STREQ(name ? name : "(none)", c.name ? c.name : "(none)") << std::hex << c.id;
    }
}
