#include "Desktop.h"

#include "SettingsDialog.h"

#include <QDBusConnection>
#include <QDir>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kReader = QStringLiteral(PBV_SOURCE_DIR "/tests/e2e/stand-ins/AccessibilityReader.py");

std::string str(const QString& text)
{
    return text.toStdString();
}

// An object on the accessibility bus, as the reader saw it.
struct Seen {
    QJsonObject object;
    QString role() const { return object["role"].toString(); }
    QString name() const { return object["name"].toString(); }
    QString description() const { return object["description"].toString(); }
    QString parent() const { return object["parent"].toString(); }
    int depth() const { return object["depth"].toInt(); }
    bool has(const char* listName, const QString& value) const
    {
        return object[QLatin1String(listName)].toArray().contains(value);
    }
    QStringList related(const QString& type) const
    {
        QStringList targets;
        for (const QJsonValue relation : object["relations"].toArray())
            if (relation["type"].toString() == type)
                for (const QJsonValue target : relation["targets"].toArray())
                    targets.append(target.toString());
        return targets;
    }
    std::string show() const { return str(role() + u' ' + u'"' + name() + u'"' + u' ' + parent()); }
};

std::vector<Seen> parseLines(const QByteArray& output)
{
    std::vector<Seen> seen;
    for (const QByteArray& line : output.split('\n'))
        if (!line.trimmed().isEmpty())
            seen.push_back({QJsonDocument::fromJson(line).object()});
    return seen;
}

// The settings dialog of a program that runs with its accessibility on, on
// a session bus of the test's own with the desktop's accessibility bus.
class AccessibilityBusTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(kBusLauncher) || QProcess::execute(kPython, {"-c", "import pyatspi"}) != 0)
            GTEST_SKIP() << "at-spi2-core or python3-pyatspi is missing";
        XServer::require(Monitors::One);
        started = true;
        address = startOpenBus(bus, dir.path());
        ASSERT_FALSE(address.isEmpty()) << "the session bus does not start";

        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        environment.insert("DISPLAY", XServer::instance().display());
        environment.insert("XDG_RUNTIME_DIR", dir.path());
        launcher.setProcessEnvironment(environment);
        launcher.start(kBusLauncher, {"--launch-immediately"});
        ASSERT_TRUE(launcher.waitForStarted(kPatienceMs));
        QDBusConnection session = QDBusConnection::connectToBus(address, QStringLiteral("accessibility-test"));
        ASSERT_TRUE(waitFor([&] { return session.interface()->isServiceRegistered("org.a11y.Bus").value(); }));

        run.write("worte.pdq", "eins\r\nzwei\r\ndrei\r\n");
        run.write("paus42.cfg",
                  "3\r\n255\r\n14\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n1\r\n0\r\n1\r\n");
        // The desktop's opener, as a stand-in that notes what it was asked to open.
        QFile opener(dir.filePath("bin/xdg-open"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")) && opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + dir.filePath("opened").toUtf8() + "'\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        run.setEnvironment("PATH", dir.filePath("bin") + u':' + qEnvironmentVariable("PATH"));
        run.setEnvironment("DBUS_SESSION_BUS_ADDRESS", address);
        run.setEnvironment("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        run.start({"/c"});
        ASSERT_NE(window = SettingsDialog::waitForControls(run), 0UL) << run.endReport();
    }

    void TearDown() override
    {
        if (!started)
            return;
        stop(reader);
        run.kill();
        stop(launcher);
        // The launcher leaves the bus's address on the display, for programs
        // of later tests to look for in vain.
        onDisplay("xprop", {"-root", "-remove", "AT_SPI_BUS"});
        QDBusConnection::disconnectFromBus(QStringLiteral("accessibility-test"));
        stop(bus);
    }

    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

    // Every object of the program's windows, parents before their children.
    std::vector<Seen> tree()
    {
        QProcess tree;
        tree.setProcessEnvironment(environment);
        tree.start(kPython, {kReader, "tree", QString::number(run.pid())});
        if (!tree.waitForFinished(kPatienceMs) || tree.exitCode() != 0)
            return {};
        return parseLines(tree.readAllStandardOutput());
    }

    // The objects of the window of that title, the window first.
    static std::vector<Seen> windowObjects(const std::vector<Seen>& all, const QString& title)
    {
        auto first = std::find_if(all.begin(), all.end(),
                                  [&](const Seen& seen) { return seen.depth() == 0 && seen.name() == title; });
        if (first == all.end())
            return {};
        auto last = std::find_if(first + 1, all.end(), [](const Seen& seen) { return seen.depth() == 0; });
        return {first, last};
    }

    // Does the "Press" action of the object of that role and name.
    bool pressAction(const QString& role, const QString& name)
    {
        QProcess press;
        press.setProcessEnvironment(environment);
        press.start(kPython, {kReader, "press", QString::number(run.pid()), role, name});
        return press.waitForFinished(kPatienceMs) && press.exitCode() == 0;
    }
    QByteArray opened() const
    {
        QFile file(dir.filePath("opened"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Focus events, from the reader that listens for them.
    void listen()
    {
        reader.setProcessEnvironment(environment);
        reader.start(kPython, {kReader, "focus", QString::number(run.pid())});
        ASSERT_TRUE(waitFor([&] {
            reader.waitForReadyRead(50);
            return reader.canReadLine();
        }));
        ASSERT_TRUE(reader.readLine().contains("ready"));
    }
    void readEvents()
    {
        reader.waitForReadyRead(50);
        while (reader.canReadLine())
            for (const Seen& seen : parseLines(reader.readLine()))
                focusEvents.push_back(seen);
    }
    // Presses a key and waits for the focus to reach the control of that
    // role and name; every focus event on the way names that control or an
    // item of it.
    void press(const QString& key, const QString& role, const QString& name)
    {
        const std::size_t from = focusEvents.size();
        xdotool({"key", key});
        const auto arrived = [&] {
            for (std::size_t i = from; i < focusEvents.size(); ++i)
                if (focusEvents[i].role() == role && focusEvents[i].name() == name)
                    return true;
            return false;
        };
        ASSERT_TRUE(waitFor([&] {
            readEvents();
            return arrived();
        })) << str(key) << " to " << str(name);
        for (std::size_t i = from; i < focusEvents.size(); ++i) {
            const Seen& event = focusEvents[i];
            EXPECT_TRUE(event.name() == name || (event.role() == "list item" && event.parent() == name))
                << "after " << str(key) << " to " << str(name) << ": " << event.show();
        }
    }

    bool started = false;
    QTemporaryDir dir;
    QProcess bus;
    QString address;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess launcher;
    QProcess reader;
    std::vector<Seen> focusEvents;
    ProgramRun run;
    unsigned long window = 0;
};

// The dialog, About and Links as a screen reader reads them: each a dialog,
// every control named, the links links that can be activated.
TEST_F(AccessibilityBusTest, ReadsEveryControlByItsName)
{
    ASSERT_NE(SettingsDialog::openWindow(window, SettingsDialog::About, SettingsDialog::AboutTitle), 0UL);
    ASSERT_NE(SettingsDialog::openWindow(window, SettingsDialog::Links, SettingsDialog::LinksTitle), 0UL);
    const std::vector<Seen> all = tree();
    ASSERT_FALSE(all.empty());

    const std::vector<Seen> settings = windowObjects(all, SettingsDialog::Title);
    ASSERT_FALSE(settings.empty());
    EXPECT_EQ(settings.front().role(), "dialog");
    QSet<QString> buttons;
    int boxes = 0;
    for (const Seen& seen : settings) {
        if (!seen.has("states", "showing") || seen.depth() == 0)
            continue;
        if (seen.has("states", "focusable") || seen.role() == "image" || seen.role() == "label") {
            EXPECT_FALSE(seen.name().trimmed().isEmpty()) << seen.show();
        }
        if (seen.role() == "push button")
            buttons.insert(seen.name());
        if (seen.role() == "check box") {
            ++boxes;
            EXPECT_FALSE(seen.description().isEmpty() || seen.description().startsWith(u'=')) << seen.show();
        }
        if (seen.role() == "list") {
            EXPECT_EQ(seen.name(), "Synonymliste");
        }
        if (seen.role() == "list item") {
            EXPECT_EQ(seen.parent(), "Synonymliste");
        }
        if (seen.role() == "image") {
            EXPECT_TRUE(seen.has("actions", "Press")) << seen.show();
        }
        if (seen.role() == "label") {
            EXPECT_EQ(seen.description(), "Vorschau") << seen.show(); // the preview, showing its word
        }
    }
    EXPECT_EQ(buttons, (QSet<QString>{"Hinzufügen", "Entfernen", "Ändern...", "Wechseln...", "Vereinigen...", "Neu",
                                      "Speichern als...", "About...", "Updates...", "Awards...", "Bugreport...",
                                      "Feedback...", "Links...", "OK", "Abbrechen"}));
    EXPECT_EQ(boxes, 3);

    for (const QString& title : {SettingsDialog::AboutTitle, SettingsDialog::LinksTitle}) {
        const std::vector<Seen> objects = windowObjects(all, title);
        ASSERT_FALSE(objects.empty()) << str(title);
        EXPECT_EQ(objects.front().role(), "dialog") << str(title);
        int links = 0;
        for (const Seen& seen : objects) {
            if (seen.depth() == 0)
                continue;
            if (seen.has("states", "focusable") || seen.role() == "image" || seen.role() == "label") {
                EXPECT_FALSE(seen.name().trimmed().isEmpty()) << seen.show();
            }
            if (seen.role() == "link") {
                ++links;
                EXPECT_TRUE(seen.has("actions", "Press")) << seen.show();
            }
            if (seen.name() == QStringLiteral("Krümelregen")) {
                EXPECT_EQ(seen.role(), "link");
                EXPECT_EQ(seen.description(), QStringLiteral("Brotkrumen rieseln über den Bildschirm"));
            }
        }
        EXPECT_EQ(links, title == SettingsDialog::LinksTitle ? 9 : 1) << str(title);
    }
}

// A link's action opens its page, as a click does; so does the sponsor's picture.
TEST_F(AccessibilityBusTest, LinksAreActivatedThroughTheirAction)
{
    ASSERT_NE(SettingsDialog::openWindow(window, SettingsDialog::Links, SettingsDialog::LinksTitle), 0UL);
    ASSERT_TRUE(pressAction("link", QStringLiteral("Krümelregen")));
    ASSERT_TRUE(waitFor([&] { return opened().contains("kruemelregen.html"); })) << opened().toStdString();
    ASSERT_TRUE(pressAction("image", QStringLiteral("Pausenbrotvertauscher: zwei Pausenbrote und ein Pfeil")));
    ASSERT_TRUE(waitFor([&] { return opened().contains("pausenbrot-sponsor.example"); })) << opened().toStdString();
    EXPECT_EQ(opened().count('\n'), 2);
}

// Tab, the arrow keys, "Entfernen" with Space and the font dialog: the reader
// hears of the control that has the focus and of no other.
TEST_F(AccessibilityBusTest, FocusEventsNameOnlyTheFocusedControl)
{
    listen();
    // Without a window manager, the window has the keyboard once given it.
    // The program may hear of the reader after that: the keyboard goes to the
    // root and back until the reader has heard of the dialog's activation.
    const QRegularExpression rootId(QStringLiteral("Window id: (0x[0-9a-f]+)"));
    const QString root = rootId.match(QString::fromLatin1(onDisplay("xwininfo", {"-root"}))).captured(1);
    ASSERT_FALSE(root.isEmpty());
    const auto dialogHeard = [&] {
        readEvents();
        return !focusEvents.empty() && focusEvents.back().role() == "dialog";
    };
    ASSERT_TRUE(waitFor([&] {
        xdotool({"windowfocus", root});
        xdotool({"windowfocus", QString::number(window)});
        return waitFor(dialogHeard, 2000);
    }));
    press("Tab", "push button", "OK");
    press("Tab", "push button", "Abbrechen");
    press("Tab", "text", "Neues Synonym");
    press("Tab", "list", "Synonymliste");
    press("Down", "list item", "zwei");
    press("Tab", "push button", "Hinzufügen");
    press("Tab", "push button", "Entfernen");
    // The word goes, and the list selects the next while the focus stays:
    // the next Tab's event follows whatever the removal told.
    xdotool({"key", "space"});
    std::vector<Seen> items;
    ASSERT_TRUE(waitFor([&] {
        items.clear();
        for (const Seen& seen : tree())
            if (seen.role() == "list item" && seen.parent() == "Synonymliste")
                items.push_back(seen);
        return items.size() == 2;
    }));
    // Nor does the selected word say it has the focus.
    for (const Seen& item : items)
        EXPECT_FALSE(item.has("states", "focused")) << item.show();
    press("Tab", "push button", "Ändern...");

    // The font dialog: its lists choose their rows while it opens, unfocused.
    press("space", "text", "Schriftart");
    int labelled = 0;
    for (const Seen& seen : tree()) {
        if (seen.role() == "list item") {
            EXPECT_FALSE(seen.has("states", "focused")) << seen.show();
        }
        // The captions label their fields; the colour box reads its label
        // beside its value, which is its name here.
        if (seen.role() == "combo box" || (seen.role() == "text" && seen.parent() == "Schriftart")) {
            ++labelled;
            const QStringList labels = seen.related("labelled-by");
            EXPECT_TRUE(labels.contains(seen.role() == "combo box" ? "Farbe:" : seen.name() + u':'))
                << seen.show() << ' ' << str(labels.join(u','));
        }
    }
    EXPECT_EQ(labelled, 3);
    press("Tab", "list", "Schriftart");
    press("Tab", "list", "Schriftschnitt");
    press("Tab", "text", "Schriftgrad");
}

} // namespace
