// SettingsTest.cpp: the settings on the engine's real key-value store and audio, across launches.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "PersistenceTest.h"
#include "persistence/Settings.h"
#include "platform/core/Log.h"

using persistence::Settings;

namespace {

// Leaves the first Settings::getInstance to each test, because that call writes defaults and
// applies volumes, and many tests need to prepare the file, the log or the audio before it.
class SettingsTest : public PersistenceTest {
protected:
    // Asked from the engine on every call. A reference kept across restartEngine would point into
    // an engine already destroyed.
    static platform::KeyValueStore& store() { return platform::engine().store(); }
    static platform::Audio& audio() { return platform::engine().audio(); }
    std::string settingsPath() const { return folder.file("settings.json"); }
};

TEST_F(SettingsTest, FirstLaunchWritesTheDefaultsAndAppliesTheVolumes) {
    // This call does all the work of a first launch; the lines below just read its effects.
    const Settings* const settings = Settings::getInstance();

    EXPECT_FLOAT_EQ(store().getFloatForKey("music"), 0.3f);
    EXPECT_FLOAT_EQ(store().getFloatForKey("fx"), 0.3f);
    EXPECT_EQ(store().getIntegerForKey("undo"), 3);
    EXPECT_TRUE(store().getBoolForKey("hints"));
    // A missing key can read as false or 0 too, so hasKey is what proves that the default was
    // stored.
    EXPECT_TRUE(store().hasKey("ads"));
    EXPECT_FALSE(store().getBoolForKey("ads"));
    EXPECT_TRUE(store().hasKey("skin"));
    EXPECT_EQ(store().getIntegerForKey("skin"), 0);
    EXPECT_EQ(store().getIntegerForKey("firstLaunch"), 1);
    // The undo timer is the one setting without a stored default, and its getter answers with an
    // empty string.
    EXPECT_FALSE(store().hasKey("undoTimer"));
    EXPECT_EQ(settings->getUndoTimer(), "");
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.3f);
    // One write for all of them, the mark of the first launch included.
    EXPECT_EQ(store().writeCount(), 1u);
    // Parses the file itself, to show that the write reached the disk. The fallback 0 makes a
    // missing key fail the comparison.
    EXPECT_EQ(nlohmann::json::parse(readBytes(settingsPath())).value("firstLaunch", 0), 1);
}

TEST_F(SettingsTest, LaunchThatChangesNothingWritesNothing) {
    Settings::getInstance();
    for (int launch = 0; launch < 3; ++launch) {
        restartEngine();
        Settings::getInstance();
        // The count starts again at 0 with each engine. The call before the loop was launch 1, so
        // index 0 is launch 2.
        EXPECT_EQ(store().writeCount(), 0u) << "launch " << launch + 2;
    }
}

TEST_F(SettingsTest, SetterWritesTheFileOnlyWhenTheValueChanges) {
    Settings& settings = *Settings::getInstance();
    // The first launch has already written once, so the checks are made against this number and
    // not against 0.
    const unsigned writes = store().writeCount();
    // 3, true and 0.3 are the defaults already stored, so none of these three calls may write.
    settings.setUndo(3);
    settings.setHints(true);
    settings.setMusicVolume(0.3f);
    EXPECT_EQ(store().writeCount(), writes);
    settings.setUndo(2);
    EXPECT_EQ(store().writeCount(), writes + 1);
}

// Permissions, not damage, keep the file from being read: as root they do not, so the reading
// process gives up root first.
TEST_F(SettingsTest, FileThatCannotBeReadForItsPermissionsIsLeftAloneAndDefaultsServe) {
    // 1 differs from the default 3, so the child can tell a value read from the file from a
    // default.
    Settings::getInstance()->setUndo(1);
    platform::Engine::destroy();
    const std::string bytes = readBytes(settingsPath());
    ASSERT_EQ(::chmod(settingsPath().c_str(), 0), 0);
    // Opens the folder to every user, so that after giving up root the child is held back by the
    // mode of the file alone and not by the folder.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);

    // Giving up root cannot be taken back, so it happens in a child process and the test runner
    // keeps its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups and group go before the user, because once the user id is changed the process may
        // no longer change the others.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        // Tries the file directly. If it opens in spite of its mode, the case cannot be tested and
        // the parent skips it.
        if (std::FILE* readable = std::fopen(settingsPath().c_str(), "rb")) {
            std::fclose(readable);
            _exit(11);
        }
        platform::logging::setQuiet(true);
        // Created before the engine starts, so that a report made while the store loads is caught
        // too.
        const platform::LogCapture log;
        startEngine();
        Settings& settings = *Settings::getInstance();
        const bool reported = log.contains("settings file " + settingsPath() + " cannot be read (Permission denied)");
        const bool defaults = settings.getUndo() == 3;
        // A change from 3 to 2 would normally write at once. Here the write count must stay at 0,
        // or the unread settings would be overwritten.
        settings.setUndo(2);
        const bool notWritten = store().writeCount() == 0;
        platform::Engine::destroy();
        // The result travels as an exit code, since expectations made in the child would not reach
        // the parent. The first check to fail decides the code. _exit ends the child here, so it
        // does not go on to run the remaining tests, and it runs no destructors, hence the
        // explicit destroy above.
        _exit(reported ? (defaults ? (notWritten ? 0 : 3) : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning just when the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "could not give up root to test a permission";
    if (WEXITSTATUS(status) == 11) GTEST_SKIP() << "this user reads a file of mode 000";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not reported, 2: defaults not used, 3: the file was written";
    // stat needs no right to read the file itself, so the mode can be checked while it is still
    // 000.
    struct stat st {};
    ASSERT_EQ(::stat(settingsPath().c_str(), &st), 0) << "the file was moved";
    EXPECT_EQ(st.st_mode & 0777, 0u) << "the file was replaced";
    ::chmod(settingsPath().c_str(), 0644);
    // Compared after the mode is restored, because a user other than root could not read the file
    // before that.
    EXPECT_EQ(readBytes(settingsPath()), bytes);
    // No copy may have been set aside, as is done for damaged content. The trailing dot in the
    // search keeps settings.json itself from matching.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("settings.json."), std::string::npos) << entry.path();
}

TEST_F(SettingsTest, LaterLaunchKeepsStoredValuesAndAppliesThem) {
    Settings* settings = Settings::getInstance();
    // Every value set here differs from its default. 0, 0.0 and false matter most: taken for
    // missing, they would come back as 3, 0.3 and true.
    settings->setUndo(0);
    settings->setMusicVolume(0.0f);
    settings->setFxVolume(0.7f);
    settings->setHints(false);
    settings->setReduceAds(true);
    settings->setSkin(-1);  // a random skin for each board
    settings->setUndoTimer("2024-05-06 07:08:09");
    // Needed for the undo timer, whose setter does not write the file.
    settings->flush();
    restartEngine();
    // Makes sure the volumes checked below come from Settings and are not left over from the
    // earlier engine.
    ASSERT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f) << "the audio engine starts at full volume";

    // Fetched again because this first call after the restart is what loads the values and applies
    // the volumes.
    settings = Settings::getInstance();
    EXPECT_EQ(settings->getUndo(), 0);
    EXPECT_FLOAT_EQ(settings->getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(settings->getFxVolume(), 0.7f);
    EXPECT_FALSE(settings->enableHints());
    EXPECT_TRUE(settings->getReduceAds());
    EXPECT_EQ(settings->getSkin(), -1);
    EXPECT_EQ(settings->getUndoTimer(), "2024-05-06 07:08:09");
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.7f);
    EXPECT_EQ(store().writeCount(), 0u);
}

TEST_F(SettingsTest, SecondGetInstanceWritesNothingAndLeavesTheVolumes) {
    Settings* const first = Settings::getInstance();
    const unsigned writes = store().writeCount();
    // Set past Settings to values other than the stored 0.3, so that applying the volumes a second
    // time would be noticed.
    audio().setBackgroundMusicVolume(0.9f);
    audio().setEffectsVolume(0.8f);

    EXPECT_EQ(Settings::getInstance(), first);
    EXPECT_EQ(store().writeCount(), writes);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.8f);
}

TEST_F(SettingsTest, EverySetterStoresItsValueUnchangedAndFlushesButTheUndoTimer) {
    // flushes is the expected rise of the write count: 1 for a setter that writes at once, 0 for
    // one that does not.
    struct Case {
        const char* name;
        std::function<void(Settings&)> set;
        std::function<bool(const Settings&)> holds;
        unsigned flushes;
    };
    // Each value differs from the default, since an equal one would not write. 1.5, -0.25 and -2
    // show that nothing is clamped, and both fractions are exact in binary, so comparing with ==
    // is sound.
    const Case cases[] = {
        {"music", [](Settings& s) { s.setMusicVolume(1.5f); },
         [](const Settings& s) { return s.getMusicVolume() == 1.5f; }, 1},
        {"fx", [](Settings& s) { s.setFxVolume(-0.25f); }, [](const Settings& s) { return s.getFxVolume() == -0.25f; },
         1},
        {"undo", [](Settings& s) { s.setUndo(-2); }, [](const Settings& s) { return s.getUndo() == -2; }, 1},
        {"hints", [](Settings& s) { s.setHints(false); }, [](const Settings& s) { return !s.enableHints(); }, 1},
        {"ads", [](Settings& s) { s.setReduceAds(true); }, [](const Settings& s) { return s.getReduceAds(); }, 1},
        {"skin", [](Settings& s) { s.setSkin(2); }, [](const Settings& s) { return s.getSkin() == 2; }, 1},
        {"undoTimer", [](Settings& s) { s.setUndoTimer("2030-12-31 23:59:59"); },
         [](const Settings& s) { return s.getUndoTimer() == "2030-12-31 23:59:59"; }, 0},
    };
    Settings& settings = *Settings::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because all cases share one store and its count keeps growing.
        const unsigned writes = store().writeCount();
        c.set(settings);
        EXPECT_TRUE(c.holds(settings));
        EXPECT_EQ(store().writeCount(), writes + c.flushes);
    }
}

TEST_F(SettingsTest, VolumeSettersReachTheAudioEngineAtOnce) {
    Settings& settings = *Settings::getInstance();
    settings.setMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    settings.setFxVolume(0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    // Goes back up from 0, so a muted volume is shown to recover without a restart.
    settings.setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
}

TEST_F(SettingsTest, UndoTimerBecomesDurableWithTheNextFlush) {
    Settings::getInstance()->setUndoTimer("2024-01-01 00:00:00");
    // Changing 3 to 1 writes the store, and the timer set just before goes to disk with it.
    Settings::getInstance()->setUndo(1);
    restartEngine();

    EXPECT_EQ(Settings::getInstance()->getUndoTimer(), "2024-01-01 00:00:00");
    EXPECT_EQ(Settings::getInstance()->getUndo(), 1);
}

TEST_F(SettingsTest, HandEditedValueOfTheWrongTypeReadsAsAbsentAndKeepsTheOthers) {
    Settings::getInstance()->setMusicVolume(0.0f);
    Settings::getInstance()->setSkin(1);
    // The file is edited with no engine running, so the next start is sure to read the edited
    // text.
    platform::Engine::destroy();
    nlohmann::json edited = nlohmann::json::parse(readBytes(settingsPath()));
    // Confirms the key name first; otherwise the edit would add an unknown key and leave the real
    // value intact.
    ASSERT_TRUE(edited.contains("undo")) << edited.dump();
    edited["undo"] = "three";
    writeBytes(settingsPath(), edited.dump());
    startEngine();

    // Started after the engine, so the report has to come while Settings reads its values, not
    // while the file is loaded.
    const platform::LogCapture log;
    const Settings& settings = *Settings::getInstance();
    // 0 and not the default 3: the defaults are not written again on a later launch, so the
    // unusable value reads as zero.
    EXPECT_EQ(settings.getUndo(), 0);
    EXPECT_TRUE(log.contains("undo")) << "the wrong type is reported with its key";
    EXPECT_FLOAT_EQ(settings.getMusicVolume(), 0.0f);
    EXPECT_EQ(settings.getSkin(), 1);
    EXPECT_TRUE(settings.enableHints());
    EXPECT_EQ(store().writeCount(), 0u);
    EXPECT_EQ(nlohmann::json::parse(readBytes(settingsPath())), edited) << "nothing rewritten";
}

TEST_F(SettingsTest, DamagedFileIsReportedKeptAsideAndTheDefaultsApply) {
    platform::Engine::destroy();
    // Cut off inside a key, so it is not valid JSON. The readable part holds 0.0 and 1, which
    // differ from the defaults and would show if it were used.
    const std::string damaged = "{\"music\": 0.0, \"undo\": 1, \"firstLau";
    writeBytes(settingsPath(), damaged);

    // Unlike in the test above, the capture begins before the engine starts, so a report made
    // during loading counts.
    const platform::LogCapture log;
    startEngine();
    const Settings& settings = *Settings::getInstance();

    EXPECT_TRUE(log.contains(settingsPath())) << "the damaged file is reported by name";
    EXPECT_EQ(settings.getUndo(), 3);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
    // The name of the copy is left open; some file in the folder with exactly these bytes is
    // enough.
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        keptAside = keptAside || readBytes(entry.path().string()) == damaged;
    EXPECT_TRUE(keptAside) << "the damaged bytes are kept";
}

}  // namespace
