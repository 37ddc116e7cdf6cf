/*
 * Exercises a store that keeps JSON data and typed records in files: reopening, interrupted saves,
 * unreadable content, odd names, size limits and two processes on one folder. The fixture gives
 * each of its tests a temporary root and points the process-wide storage settings at it, then
 * resets them afterwards. A typical test opens a store with getLocal, changes data() or a record,
 * flushes, calls forgetOpenStores and opens it again, so that the second look comes from disk and
 * not from memory. The concurrency tests add StoreFile, threads and forked processes, and compare
 * what lands on disk with content that can be computed again from a writer and a save number.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/storage/ClassAlias.hpp"
#include "runtime/storage/SharedObject.hpp"
#include "runtime/storage/StoreFile.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using rt::SharedObject;

// The rows of best hold json values rather than numbers, so that a row can mix scores with null
// and rows can differ in length.
struct Progress {
    unsigned gate = 1;
    unsigned level = 1;
    std::vector<std::vector<json>> best;
    std::optional<std::string> owner;
};

// Each inner pair starts with a string, which makes nlohmann build an object here and not an array
// of arrays. Both arms of the owner choice are json so that the conditional has one type, and the
// key is written even without an owner because progressFromJson looks it up with at().
json progressToJson(const Progress& p) {
    return {{"currGateId", p.gate},
            {"currLevelId", p.level},
            {"best", p.best},
            {"owner", p.owner ? json(*p.owner) : json(nullptr)}};
}

// The at() calls throw when a key is absent, so a partial record is an exception and not a
// half-filled Progress. Only owner may be null, and null leaves the optional empty.
Progress progressFromJson(const json& j) {
    Progress p;
    p.gate = j.at("currGateId").get<unsigned>();
    p.level = j.at("currLevelId").get<unsigned>();
    p.best = j.at("best").get<std::vector<std::vector<json>>>();
    if (!j.at("owner").is_null()) p.owner = j.at("owner").get<std::string>();
    return p;
}

// A second record class, converted through nlohmann's own to_json / from_json.
struct Settings {
    bool music = true;
    std::string quality = "low";
};
// nlohmann finds this pair by argument-dependent lookup, so both functions must stay in the same
// namespace as Settings. That is what lets the fixture register Settings without passing
// converters, unlike Progress.
void to_json(json& j, const Settings& s) {
    j = {{"musicEnable", s.music}, {"quality", s.quality}};
}
void from_json(const json& j, Settings& s) {
    s.music = j.at("musicEnable").get<bool>();
    s.quality = j.at("quality").get<std::string>();
}

// A file that cannot be opened yields an empty string rather than an error. Where the result goes
// on to json::parse, the parse then throws, so a missing file still fails the test.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void spit(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // content is on disk before a store opens the file.
    std::ofstream(file, std::ios::binary) << text;
}

// The folder, the scripted flush outcomes, the rename hook and the class aliases are process-wide,
// so a value left by one test would show up in the next. Hence the constructor sets them and the
// destructor resets all but the aliases.
class SharedObjectTest : public ::testing::Test {
  protected:
    SharedObjectTest() {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vf-storage-XXXXXX";
        root = mkdtemp(pattern);
        // Only the path is made here; the directory itself does not exist yet. A test that lists
        // the folder before anything has been saved must create it first.
        folder = root / "data" / "vellumbra-fizz";
        SharedObject::setFolder(folder);
        SharedObject::scriptFlushOutcomes({});
        // This runs again for each test in the same process, so registering the same class and
        // alias repeatedly has to be accepted.
        rt::registerClassAlias<Progress>("utils.UserProfile", progressToJson, progressFromJson);
        rt::registerClassAlias<Settings>("mirvo.data.UserProfile");
    }
    ~SharedObjectTest() override {
        SharedObject::scriptFlushOutcomes({});
        rt::StoreFile::setBeforeRenameHook(nullptr);
        // The storage folder is pointed away from the temporary root before that root is deleted.
        SharedObject::setFolder(SharedObject::defaultFolder());
        fs::remove_all(root);
    }

    /// Every regular file below the test's root, as paths relative to the storage folder's parent.
    std::vector<fs::path> filesBelowRoot() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // The collected paths keep root as their prefix, so callers can compare parent_path()
            // with folder directly.
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        return files;
    }

    // Declared first, so it is built before the constructor body touches storage and destroyed
    // last, after the destructor body. Tests call step() on it to let queued events arrive.
    rt::Runtime runtime;
    fs::path root;
    fs::path folder;
};

TEST_F(SharedObjectTest, DataSurvivesAFreshReopenOfTheFolder) {
    // The values cover cases a text format can lose: 0.1 has no exact binary form, 4294967295 does
    // not fit a signed 32-bit integer, and the text mixes quotes with a non-ASCII letter.
    const json tree = {
        {"nothing", nullptr},
        {"yes", true},
        {"count", 12345},
        {"fraction", 0.1},
        {"big", 4294967295u},
        {"text", "héllo \"q\""},
        {"list", {1, "two", nullptr}},
        {"nested", {{"inner", {{"deep", false}}}}},
    };
    auto store = SharedObject::getLocal("ZidazoRarez_null_Tevrin_fizz", "/");
    store->data() = tree;
    EXPECT_EQ(store->flush(1000000), SharedObject::FlushStatus::Flushed);
    EXPECT_EQ(store->lastMinSize(), 1000000u);
    EXPECT_EQ(store->file(), folder / "ZidazoRarez_null_Tevrin_fizz.json");

    // Without this, getLocal would hand back the store that is already open, and the comparison
    // below would hold even if nothing had been written.
    SharedObject::forgetOpenStores();
    auto reopened = SharedObject::getLocal("ZidazoRarez_null_Tevrin_fizz", "/");
    EXPECT_NE(reopened, store);
    EXPECT_EQ(reopened->data(), tree);
    EXPECT_TRUE(reopened->data()["count"].is_number_integer());
}

TEST_F(SharedObjectTest, ReopeningInOneRunGivesTheSameStoreWithUnsavedChanges) {
    auto first = SharedObject::getLocal("UserData");
    first->data()["lastProfileName"] = "default";
    first->setRecord("default", std::make_shared<Progress>());
    // The record is fetched before gate changes, so the later checks show that the store hands out
    // the live object and not a copy made by setRecord or record.
    auto record = first->record<Progress>("default");
    record->gate = 4;

    auto again = SharedObject::getLocal("UserData", "/");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->data()["lastProfileName"], "default");
    EXPECT_EQ(again->record<Progress>("default"), record) << "the same record object";
    EXPECT_EQ(again->record<Progress>("default")->gate, 4u);
    EXPECT_FALSE(fs::exists(first->file())) << "nothing is written before a flush";

    // The path is part of a store's identity: the same name under another path is a different
    // store, while leaving the path out means "/".
    EXPECT_NE(SharedObject::getLocal("UserData", "/other"), first);
}

TEST_F(SharedObjectTest, TypedRecordsComeBackAsTheirClass) {
    auto store = SharedObject::getLocal("ZidazoRarez_null_Tevrin_fizz");
    auto progress = std::make_shared<Progress>();
    progress->best.assign(9, std::vector<json>(4, 10000));
    // Row 0 becomes a single null while the other eight rows keep four entries of 10000, so both
    // uneven rows and nulls have to survive the round trip.
    progress->best[0] = {nullptr};
    store->data()["lastProfileName"] = "default";
    store->setRecord("default", progress);
    // Both values differ from the defaults of true and "low", so finding them after reopening
    // proves they were read and not just default-constructed.
    store->setRecord("settings", std::make_shared<Settings>(Settings{false, "high"}));
    store->flush();
    // A change to the live record after a flush reaches the disk with the next one.
    progress->level = 3;
    progress->owner = "ann";
    store->flush();

    const json onDisk = json::parse(slurp(store->file()));
    EXPECT_EQ(onDisk["default"]["$alias"], "utils.UserProfile");
    EXPECT_EQ(onDisk["settings"]["$alias"], "mirvo.data.UserProfile");

    SharedObject::forgetOpenStores();
    auto reopened = SharedObject::getLocal("ZidazoRarez_null_Tevrin_fizz");
    auto back = reopened->record<Progress>("default");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gate, 1u);
    EXPECT_EQ(back->level, 3u);
    EXPECT_EQ(back->owner, "ann");
    EXPECT_EQ(back->best, progress->best);
    EXPECT_EQ(reopened->record<Progress>("default"), back) << "decoded once, then live";
    EXPECT_EQ(reopened->record<Settings>("default"), nullptr) << "another class";
    EXPECT_EQ(reopened->record<Progress>("lastProfileName"), nullptr) << "a plain value";
    auto settings = reopened->record<Settings>("settings");
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->music);
    EXPECT_EQ(settings->quality, "high");
}

TEST_F(SharedObjectTest, RecordsOfUnknownAliasesAreKeptAsStored) {
    const json foreign = {{"$alias", "somebody.Else"}, {"$value", {{"a", 1}}}};
    // The file is put in place before the first getLocal, since opening is when the content is
    // read.
    spit(folder / "keep.json", json{{"x", foreign}}.dump());
    auto store = SharedObject::getLocal("keep");
    EXPECT_EQ(store->record<Progress>("x"), nullptr);
    // Changing another key makes the flush write the whole store anew, so the unknown record has
    // to be carried over from memory and does not survive merely because the file was left alone.
    store->data()["y"] = 2;
    store->flush();
    EXPECT_EQ(json::parse(slurp(store->file()))["x"], foreign);

    struct Unregistered {};
    // A class without an alias is refused when the record is set, so the mistake does not wait
    // until a flush.
    EXPECT_THROW(store->setRecord("z", std::make_shared<Unregistered>()), rt::ArgumentError);
}

TEST_F(SharedObjectTest, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    auto store = SharedObject::getLocal("crash");
    store->data()["version"] = 1;
    store->flush();
    const std::string before = slurp(store->file());

    // The child starts with a copy of the open store at version 1. Its changes to data() stay in
    // its own memory, so the parent's store is untouched and only the disk shows what the child
    // did.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies with the new content complete in the temporary file, before the rename.
        rt::StoreFile::setBeforeRenameHook([] { _exit(0); });
        store->data()["version"] = 2;
        // The bulk makes the temporary file large, so parsing it below shows that all the content
        // was written before the rename point.
        store->data()["padding"] = std::string(100000, 'x');
        try {
            store->flush();
        } catch (...) {
        }
        // Status 1 means the hook was never reached, while 0 comes only from the hook. Leaving
        // through _exit, with exceptions swallowed above, keeps the child from returning into the
        // test and running the fixture's destructor, which would delete the root the parent still
        // inspects.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child reached the point between write and rename";

    EXPECT_EQ(slurp(store->file()), before);
    // Built from the same folder, name and path as the store, so that isTempOf recognises that
    // store's temporary files.
    const rt::StoreFile file(folder, "crash", "/");
    std::vector<fs::path> temps;
    for (const auto& entry : fs::directory_iterator(folder))
        if (file.isTempOf(entry.path())) temps.push_back(entry.path());
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(json::parse(slurp(temps[0]))["version"], 2);

    // The next start ignores the leftover and clears it away.
    SharedObject::forgetOpenStores();
    auto reopened = SharedObject::getLocal("crash");
    EXPECT_EQ(reopened->data(), json({{"version", 1}}));
    EXPECT_FALSE(fs::exists(temps[0]));
    reopened->data()["version"] = 3;
    reopened->flush();
    EXPECT_EQ(json::parse(slurp(reopened->file()))["version"], 3);
}

TEST_F(SharedObjectTest, ABadFileOpensEmptyAndIsKeptAside) {
    // Three kinds of bad content: JSON cut off midway, valid JSON whose top level is not an
    // object, and bytes that are not text. The explicit length 4 keeps the embedded zero byte from
    // ending the last string early.
    const std::vector<std::string> bad = {"{\"lastProfileName\": \"def", "[1, 2]",
                                          std::string("\xff\xfe\0x", 4)};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SharedObject::forgetOpenStores();
        spit(folder / "profile.json", bad[i]);
        // A new capture in each pass, so the count of one line covers this opening alone.
        rt::LogCapture log;
        auto store = SharedObject::getLocal("profile");
        EXPECT_EQ(store->data(), json::object()) << i;
        ASSERT_EQ(log.lines().size(), 1u) << i;
        // Earlier copies stay in the folder, so each needs its own name: pass 0 gives
        // profile.json.corrupt, pass 1 profile.json.corrupt-2 and pass 2 profile.json.corrupt-3.
        const std::string aside =
            i == 0 ? "profile.json.corrupt" : "profile.json.corrupt-" + std::to_string(i + 1);
        EXPECT_NE(log.lines()[0].find(aside), std::string::npos) << log.lines()[0];
        EXPECT_FALSE(fs::exists(folder / "profile.json"));
        EXPECT_EQ(slurp(folder / aside), bad[i]) << "kept, not deleted";
    }
    // The empty store works as any other.
    auto store = SharedObject::getLocal("profile");
    store->data()["ok"] = true;
    store->flush();
    SharedObject::forgetOpenStores();
    EXPECT_EQ(SharedObject::getLocal("profile")->data()["ok"], true);
}

TEST_F(SharedObjectTest, AHugeADeepOrAFolderStoreIsPutAsideAndSaysWhy) {
    struct Case {
        const char* what;
        std::string text;  // the file's content; empty: a folder stands in the file's place
        const char* reason;
    };
    // The brackets alone go one level past the limit, and the object around them in the case below
    // adds another.
    const std::string deep =
        std::string(rt::StoreFile::kMaxDepth + 1, '[') + std::string(rt::StoreFile::kMaxDepth + 1, ']');
    // The oversized file is all opening brackets, so it breaks the depth limit as well. Expecting
    // the size message pins down which reason is reported when both apply.
    const std::vector<Case> cases = {
        {"a file past the size cap", std::string(rt::StoreFile::kMaxFileBytes + 1, '['), "larger than 4 MB"},
        {"nesting past the limit", "{\"a\": " + deep + "}", "nests deeper than 64 levels"},
        {"a folder", "", "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedObject::forgetOpenStores();
        // Starting from an empty place in each case keeps the set-aside name at plain
        // profile.json.corrupt, with no number added.
        fs::remove_all(folder);
        if (c.text.empty())
            fs::create_directories(folder / "profile.json" / "inside");
        else
            spit(folder / "profile.json", c.text);
        rt::LogCapture log;
        auto store = SharedObject::getLocal("profile");
        EXPECT_EQ(store->data(), json::object());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("profile.json.corrupt"), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(fs::exists(folder / "profile.json.corrupt")) << "kept for a person to look at";
        // The store starts again and saves where the bad one stood.
        store->data()["ok"] = true;
        EXPECT_EQ(store->flush(), SharedObject::FlushStatus::Flushed);
        SharedObject::forgetOpenStores();
        EXPECT_EQ(SharedObject::getLocal("profile")->data()["ok"], true);
    }
    // Within both limits, and brackets inside strings do not count as nesting.
    SharedObject::forgetOpenStores();
    fs::remove_all(folder);
    // The string holds 500 brackets, far past the 64 levels, while the real nesting is about 20. A
    // depth check that ignored quoting would reject this file.
    const json fine = {{"text", std::string(500, '[')},
                       {"nested", json::parse(std::string(20, '[') + std::string(20, ']'))}};
    spit(folder / "profile.json", fine.dump());
    rt::LogCapture log;
    EXPECT_EQ(SharedObject::getLocal("profile")->data(), fine);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SharedObjectTest, NamesAndPathsNeverReachOutsideTheFolder) {
    // Several entries would collide under simple schemes: "a%2Fb" matches "a/b" if only slashes
    // are escaped, and the two names of about 1000 dots become equal if long names are just cut.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"../escape", "/"},
        {"a/b", "/"},
        {"..", "/"},
        {".", "/"},
        {"", "/"},
        {"x", "/../../etc"},
        {"/etc/passwd", "/"},
        {"x", ".."},
        {"~user", "/"},
        {"a%2Fb", "/"},
        {"a/b", "/"},
        {std::string(1000, '.'), "/"},
        {std::string(1000, '.') + "x", "/"},
        {"x@y", "/"},
        {"x", "@y"},
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto store = SharedObject::getLocal(names[i].first, names[i].second);
        EXPECT_EQ(store->file().parent_path(), folder) << names[i].first << " at " << names[i].second;
        // 255 bytes is the usual limit for one file name on Linux, so the 1000-character names
        // have to be shortened.
        EXPECT_LE(store->file().filename().string().size(), 255u);
        // The index marks who wrote the file. The second pass reads it back, and a shared file
        // would show the index of a later entry.
        store->data()["which"] = i;
        store->flush();
    }
    for (const auto& file : filesBelowRoot()) {
        EXPECT_EQ(file.parent_path(), folder) << file;
    }
    // Distinct names never share a file ("a/b" is listed twice: the same store).
    SharedObject::forgetOpenStores();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Entries 1 and 10 are both "a/b" at "/", so the second write replaces 1 with 10, and both
        // positions read 10.
        const auto expected = names[i].first == "a/b" ? 10u : i;
        EXPECT_EQ(SharedObject::getLocal(names[i].first, names[i].second)->data()["which"], expected)
            << names[i].first << " at " << names[i].second;
    }
}

TEST_F(SharedObjectTest, EachFlushOutcome) {
    using Outcome = SharedObject::FlushOutcome;
    struct Case {
        Outcome outcome;
        std::optional<SharedObject::FlushStatus> answer;  // none: the flush raises
        const char* code;                                 // the later status, if any
        const char* level;
        bool written;
    };
    const Case cases[] = {
        {Outcome::Written, SharedObject::FlushStatus::Flushed, nullptr, nullptr, true},
        {Outcome::PendingThenSuccess, SharedObject::FlushStatus::Pending, "SharedObject.Flush.Success",
         "status", true},
        {Outcome::PendingThenFailure, SharedObject::FlushStatus::Pending, "SharedObject.Flush.Failed",
         "error", false},
        {Outcome::Error, std::nullopt, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SharedObject::forgetOpenStores();
        // Removing the folder means that the existence check at the end of the pass reflects this
        // flush alone.
        fs::remove_all(folder);
        auto store = SharedObject::getLocal("flush");
        store->data()["v"] = 1;
        std::vector<std::pair<std::string, std::string>> statuses;
        rt::Listener onStatus([&](rt::Event& e) {
            // A cast to a reference throws when the event is of another type, so a wrong event
            // cannot pass unnoticed.
            auto& status = dynamic_cast<rt::StatusEvent&>(e);
            statuses.emplace_back(status.code, status.level);
        });
        store->addEventListener(rt::StatusEvent::NET_STATUS, onStatus);
        // One outcome is scripted for the single flush in this pass. It is used up there, which is
        // why the flush after the loop writes for real.
        SharedObject::scriptFlushOutcomes({c.outcome});
        const auto label = static_cast<int>(c.outcome);
        if (c.answer) {
            EXPECT_EQ(store->flush(1000000), *c.answer) << label;
        } else {
            EXPECT_THROW(store->flush(1000000), rt::Error) << label;
        }
        EXPECT_TRUE(statuses.empty()) << "a status comes later, never inside flush: " << label;
        // Status events arrive from the runtime's step and not from flush, so the list must be
        // empty before this call and may hold one entry after it.
        runtime.step();
        if (c.code) {
            ASSERT_EQ(statuses.size(), 1u) << label;
            EXPECT_EQ(statuses[0].first, c.code);
            EXPECT_EQ(statuses[0].second, c.level);
        } else {
            EXPECT_TRUE(statuses.empty()) << label;
        }
        // Three further steps give a repeated status time to appear; at most one may ever arrive.
        runtime.step(3);
        EXPECT_LE(statuses.size(), 1u) << label;
        EXPECT_EQ(fs::exists(store->file()), c.written) << label;
    }
    // With the script used up, flushes write for real again.
    auto store = SharedObject::getLocal("flush");
    EXPECT_EQ(store->flush(), SharedObject::FlushStatus::Flushed);
    EXPECT_TRUE(fs::exists(store->file()));
}

TEST_F(SharedObjectTest, AFolderThatCannotBeWrittenRaisesAndLeavesTheLineToTheCaller) {
    // A regular file stands where a parent directory is needed, so the directory cannot be
    // created. Unlike removed permissions, this also stops a root user.
    spit(root / "blocked", "a file where the folder should be");
    SharedObject::setFolder(root / "blocked" / "vellumbra-fizz");
    auto store = SharedObject::getLocal("x");
    store->data()["v"] = 1;
    // Capturing starts after the store is opened, so the empty log speaks for flush alone.
    rt::LogCapture log;
    EXPECT_THROW(store->flush(), rt::Error);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SharedObjectTest, ASaveTheNextStartWouldRefuseIsRefusedAndTheFileKept) {
    auto store = SharedObject::getLocal("big");
    // Just within the reading limit the save goes ahead, one byte past it is refused.
    const std::size_t fits = rt::StoreFile::kMaxFileBytes - json({{"v", ""}}).dump(2).size() - 1;
    store->data()["v"] = std::string(fits, 'x');
    EXPECT_EQ(store->flush(), SharedObject::FlushStatus::Flushed);
    EXPECT_EQ(fs::file_size(store->file()), rt::StoreFile::kMaxFileBytes);
    SharedObject::forgetOpenStores();
    store = SharedObject::getLocal("big");
    EXPECT_EQ(store->data()["v"].get<std::string>().size(), fits) << "read back whole";

    store->data()["v"] = std::string(fits + 1, 'x');
    try {
        store->flush();
        ADD_FAILURE() << "a store past the limit was written";
    } catch (const rt::Error& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 4 MB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::file_size(store->file()), rt::StoreFile::kMaxFileBytes) << "the last good file stays";
    for (const auto& file : filesBelowRoot())
        EXPECT_FALSE(rt::StoreFile(folder, "big", "/").isTempOf(file)) << "no temporary file left";
}

// What two writers put in the file: who, which save, and a length that differs from save to save.
json saveOf(int writer, int n) {
    return {
        {"writer", writer}, {"n", n}, {"pad", std::string(2000 + (n * 7919) % 60000, char('a' + writer))}};
}

// The file as a reader finds it at this moment: null when absent, a discarded value when not whole.
json onDisk(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a parse failure comes back as a discarded value. An empty file
    // counts as such too, which keeps it apart from an absent one.
    return json::parse(text.str(), nullptr, false);
}

TEST_F(SharedObjectTest, TwoWritersOfOneFileNeverPublishAHalfWrittenOne) {
    // Two writers of the same store file, as two copies without a lock would be: every write stands
    // whole on its own, and the file ends as the last finished write.
    constexpr int kWrites = 300;
    fs::create_directories(folder);
    const rt::StoreFile file(folder, "ZidazoRarez_null_Tevrin_fizz", "/");
    std::atomic<int> running{2}, failedWrites{0}, badReads{0}, reads{0};
    std::atomic<int> lastFinished{-1};
    auto writer = [&](int w) {
        // Each writer has its own StoreFile for the same target, so neither can lean on state held
        // in a shared object.
        const rt::StoreFile own(folder, "ZidazoRarez_null_Tevrin_fizz", "/");
        for (int n = 0; n < kWrites; ++n) {
            try {
                own.write(saveOf(w, n));
            } catch (const rt::Error&) {
                ++failedWrites;
            }
        }
        lastFinished = w;
        --running;
    };
    std::thread reader([&] {
        while (running > 0) {
            const json seen = onDisk(file.file());
            // Before the first rename there is no file yet, which is not a bad read.
            if (seen.is_null()) continue;
            ++reads;
            if (seen.is_discarded() || !seen.contains("writer") ||
                seen != saveOf(seen["writer"].get<int>(), seen["n"].get<int>()))
                ++badReads;
        }
    });
    std::thread first(writer, 0), second(writer, 1);
    first.join();
    second.join();
    reader.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
    EXPECT_EQ(onDisk(file.file()), saveOf(lastFinished, kWrites - 1));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_FALSE(file.isTempOf(entry.path())) << entry.path();
}

TEST_F(SharedObjectTest, OfTwoCopiesOnOneFolderOneSavesAndAKillOfEitherLosesNothing) {
    // Two processes save to one folder over and over; one of them is killed at a random moment, later
    // the other. The first to open the folder saves; the second says so once and never writes.
    struct Shared {
        std::atomic<int> started[2], finished[2], refused[2], failed[2], notices[2];
    };
    // A shared anonymous mapping made before the forks is seen by parent and children alike, and
    // the counts in it outlast a killed child.
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared{};
    const std::string name = "ZidazoRarez_null_Tevrin_fizz";
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SharedObject::setFolder(folder);  // this process holds no lock while the two copies run
        fs::remove_all(folder);
        for (int w = 0; w < 2; ++w)
            shared->started[w] = shared->finished[w] = shared->refused[w] = shared->failed[w] =
                shared->notices[w] = 0;
        pid_t copies[2] = {-1, -1};
        // Whatever a failed check skips, no copy outlives the round.
        struct Reaper {
            pid_t* pids;
            ~Reaper() {
                // The check for a positive id matters: kill with -1 would signal every process the
                // user may signal. Ids are set back to -1 once waited for, so a finished copy is
                // not signalled again.
                for (int w = 0; w < 2; ++w)
                    if (pids[w] > 0 && kill(pids[w], SIGKILL) == 0) waitpid(pids[w], nullptr, 0);
            }
        } reaper{copies};
        for (int w = 0; w < 2; ++w) {
            copies[w] = fork();
            ASSERT_GE(copies[w], 0);
            if (copies[w] != 0) continue;
            SharedObject::setFolder(folder);  // a descriptor of its own for the folder's lock
            // The sink is installed before getLocal so that a notice given while opening is
            // counted as well.
            rt::setLogSink([shared, w](const std::string& line) {
                if (line.find("another copy of the game") != std::string::npos) ++shared->notices[w];
            });
            auto store = SharedObject::getLocal(name);
            for (int n = 1;; ++n) {
                store->data() = saveOf(w, n);
                // Recorded before the flush, with finished set only after it. A copy killed with
                // started at 8 and finished at 7 may have left save 7 or save 8, and nothing else.
                shared->started[w] = n;
                try {
                    store->flush();
                    shared->finished[w] = n;
                } catch (const rt::StoreInUseError&) {
                    ++shared->refused[w];
                } catch (...) {
                    ++shared->failed[w];
                }
            }
        }
        auto saves = [&](int w) { return shared->finished[w] + shared->refused[w] + shared->failed[w]; };
        // Polls every millisecond for up to about five seconds, until each copy has had at least
        // one flush succeed, be refused or fail.
        for (int wait = 0; wait < 5000 && (saves(0) == 0 || saves(1) == 0); ++wait) usleep(1000);
        ASSERT_TRUE(saves(0) > 0 && saves(1) > 0) << "both copies saved at least once";
        const int holder = shared->finished[0] > 0 ? 0 : 1;

        // The file is whole at any moment and holds the holder's last finished save, or the one it
        // was finishing when it died.
        auto checkFile = [&] {
            // The order of reads matters because the holder may still be running on the first
            // call: finished is read before the file and started after it, so the save found must
            // lie between them. A failed ASSERT here leaves only the lambda, not the round.
            const int finished = shared->finished[holder];
            const json seen = onDisk(folder / (name + ".json"));
            ASSERT_FALSE(seen.is_discarded()) << "a file that is not whole";
            ASSERT_TRUE(seen.is_object());
            ASSERT_EQ(seen["writer"], holder);
            const int n = seen["n"].get<int>();
            EXPECT_GE(n, finished);
            EXPECT_LE(n, shared->started[holder].load());
            EXPECT_EQ(seen, saveOf(holder, n));
        };
        const int firstKilled = static_cast<int>(random() % 2);
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        kill(copies[firstKilled], SIGKILL);
        waitpid(copies[firstKilled], nullptr, 0);
        copies[firstKilled] = -1;
        checkFile();
        usleep(std::uniform_int_distribution<useconds_t>(0, 5000)(random));
        kill(copies[1 - firstKilled], SIGKILL);
        int status = 0;
        waitpid(copies[1 - firstKilled], &status, 0);
        copies[1 - firstKilled] = -1;
        // A copy that had ended by itself would report an exit and not a signal, so this catches
        // one that crashed out of its endless loop normally.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the copy ran until it was killed";
        checkFile();

        // This must hold even when the holder is killed first and the other copy goes on trying
        // for a few milliseconds: a refused copy does not take over.
        EXPECT_EQ(shared->finished[1 - holder], 0) << "the second copy never wrote";
        EXPECT_GT(shared->refused[1 - holder], 0);
        EXPECT_EQ(shared->notices[1 - holder], 1) << "it said so once";
        EXPECT_EQ(shared->refused[holder], 0);
        EXPECT_EQ(shared->failed[0] + shared->failed[1], 0);
        EXPECT_EQ(shared->notices[holder], 0);

        // The next start reads the holder's save and clears away a temporary file the kill left.
        SharedObject::setFolder(folder);
        const json last = onDisk(folder / (name + ".json"));
        EXPECT_EQ(SharedObject::getLocal(name)->data(), last);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(rt::StoreFile(folder, name, "/").isTempOf(entry.path())) << entry.path();
    }
    munmap(memory, sizeof(Shared));
}

TEST(ShownNameTest, LongNamesAreCutToTheirFirstCharactersAndLength) {
    struct Case {
        std::string name, shown;
    };
    // The limit is 64 characters: 64 pass unchanged and 65 are cut to 64 plus the note. In the
    // last case 70 letters of two bytes each make 140 bytes, yet 64 whole letters remain and the
    // note says 70.
    const std::vector<Case> cases = {
        {"default", "default"},
        {std::string(64, 'x'), std::string(64, 'x')},
        {std::string(65, 'x'), std::string(64, 'x') + "… (65 characters)"},
        {std::string(1 << 20, 'n'), std::string(64, 'n') + "… (1048576 characters)"},
        // Two-byte characters are neither split nor counted twice.
        {[] {
             std::string s;
             for (int i = 0; i < 70; ++i) s += "é";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 64; ++i) s += "é";
             return s + "… (70 characters)";
         }()},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::shownName(c.name), c.shown) << c.name.size();
}

TEST_F(SharedObjectTest, ClearEmptiesTheStoreAndDeletesItsFile) {
    auto store = SharedObject::getLocal("gone");
    store->data()["v"] = 1;
    // A record is added next to the plain value because clear has to drop both kinds, along with
    // the file.
    store->setRecord("p", std::make_shared<Progress>());
    store->flush();
    store->clear();
    EXPECT_EQ(store->data(), json::object());
    EXPECT_FALSE(store->has("p"));
    EXPECT_FALSE(fs::exists(store->file()));
    SharedObject::forgetOpenStores();
    EXPECT_EQ(SharedObject::getLocal("gone")->data(), json::object());
}

TEST(StorageFolderTest, FollowsXdgDataHomeOrElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards the pointer serves only to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(SharedObject::defaultFolder(), fs::path("/srv/data/vellumbra-fizz"));
    // A relative XDG_DATA_HOME is passed over as if it were unset, so the result comes from HOME.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(SharedObject::defaultFolder(), fs::path("/home/ann/.local/share/vellumbra-fizz"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SharedObject::defaultFolder(), fs::path("/home/ann/.local/share/vellumbra-fizz"));

    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
