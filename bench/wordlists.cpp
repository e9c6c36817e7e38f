// Word lists of many words: each mode measures one thing in a process of its
// own, so that its peak memory is its own, and prints "milliseconds KiB",
// the KiB being how far the peak rose above what the process held before.
//   bench_wordlists generate N FILE | floor-load FILE | floor-write FILE |
//                   show-load FILE | save-all FILE | dialog FILE | merge FILE | gestures FILE
#include "app/Program.h"
#include "ui/dialogs/TForm3.h"
#include "core/text/TextFile.h"
#include "core/words/DataSource.h"
#include "core/settings/SettingsFile.h"
#include "support/ScriptedServices.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The field is compared with its colon, as in "VmRSS:". The rest of a line that does not match is
// skipped, and a field that is not found gives 0.
long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field) {
            status >> value;
            return value;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// Peaks are reset so that each measurement sees its own.
void resetPeak()
{
    // On Linux, writing 5 sets VmHWM back to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Measuring starts with construction, so whatever is to stay out of the figures must happen before
// the object exists. With 40000 KiB held at the start and a peak of 52000, report() prints 12000.
struct Measure {
    QElapsedTimer clock;
    long before = 0;
    Measure()
    {
        resetPeak();
        before = statusKiB("VmRSS:");
        clock.start();
    }
    void report(double ms = -1)
    {
        // The clock is read before the status file is opened, so that reading does not count.
        if (ms < 0)
            ms = double(clock.nsecsElapsed()) / 1e6;
        std::cout << ms << ' ' << statusKiB("VmHWM:") - before << std::endl;
    }
};

// German-looking compounds of two to four parts, 15 bytes a line on average.
int generate(long count, const char* path)
{
    // \xe4 is a single byte, the ä of code page 1252, so the generated file is not UTF-8.
    const char* parts[] = {"Brot", "Pause", "Hasen", "Fuss", "Zauder", "Bedenken", "Tr\xe4ger", "Winker",
                           "Leser", "Warm", "Duscher", "Angst", "Knie", "Socken", "Falter"};
    // The fixed seed makes the same count give the same file on each run, which keeps measurements
    // comparable.
    QRandomGenerator random(42);
    std::string out;
    for (long i = 0; i < count; ++i) {
        // bounded(2) yields 0 or 1, so n is 2 or 3.
        const int n = 2 + int(random.bounded(2));
        for (int k = 0; k < n; ++k)
            out += parts[random.bounded(int(std::size(parts)))];
        out += "\r\n";
    }
    std::ofstream(path, std::ios::binary) << out;
    return 0;
}

std::vector<std::string> floorRead(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline removes only the line feed; the carriage return goes here, since floorWrite adds
        // both again.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Joins all lines in memory and hands them over in one write. A failed open gives descriptor -1,
// which makes the write fail too, so either failure ends the process with status 1.
void floorWrite(const std::vector<std::string>& lines, const std::string& path)
{
    std::string all;
    for (const std::string& line : lines)
        all.append(line).append("\r\n");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, all.data(), all.size()) != ssize_t(all.size()))
        std::exit(1);
    ::close(fd);
}

// The settings dialog on a program directory whose settings name the file.
struct Dialog {
    // The program is declared last and so destroyed first, while the services and the directory it
    // uses still exist.
    QTemporaryDir dir;
    ScriptedServices services;
    std::optional<TestProgram> program;
    explicit Dialog(const QString& source)
    {
        // Written in the constructor, not in open(), so a Measure created between the two leaves
        // this out.
        TextFile::save(dir.filePath("paus42.cfg"), {"0", "255", "12", "DejaVu Sans", source, "0", "0", "1"});
    }
    void open()
    {
        program.emplace(services, dir.path() + u'/');
        Form3()->show();
        // Waiting for the list to be visible, then handling events and repainting, puts the first
        // painting inside the measured time.
        if (!QTest::qWaitFor([] { return control<QListView>(Form3(), "ListBox1")->isVisible(); }))
            std::exit(1);
        QCoreApplication::processEvents();
        control<QListView>(Form3(), "ListBox1")->viewport()->repaint();
    }
};

// Handles the pending events and then paints at once, since repaint() does not wait for the event
// loop; a measured gesture thus includes its drawing.
void settle()
{
    QCoreApplication::processEvents();
    control<QListView>(Form3(), "ListBox1")->viewport()->repaint();
}

// Prints three measurements: scrolling to the end, clicking the last row, and pressing Button8
// with the first row clicked. Of 1000 rows, last is 999, which is also the row count expected
// after Button8.
int gestures(const QString& file)
{
    Dialog dialog(file);
    dialog.open();
    QListView* list = control<QListView>(Form3(), "ListBox1");
    const int last = list->model()->rowCount() - 1;
    {
        Measure m;
        list->scrollToBottom();
        settle();
        m.report();
    }
    {
        Measure m;
        // The row is in view because the step before scrolled to the bottom; its centre is in
        // viewport coordinates, as the click needs.
        const QRect rect = list->visualRect(list->model()->index(last, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        settle();
        m.report();
        if (Form3()->selectedIndex() != last)
            return 1;
    }
    // Done between two measurements, so only the press of Button8 is timed.
    list->scrollToTop();
    settle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    {
        Measure m;
        control<QPushButton>(Form3(), "Button8")->click();
        settle();
        m.report();
    }
    return list->model()->rowCount() == last ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    const std::string mode = argv[1];
    const char* file = argv[argc - 1];
    if (mode == "generate")
        return generate(std::atol(argv[2]), file);
    if (mode == "floor-load") {
        Measure m;
        const auto lines = floorRead(file);
        m.report();
        // An empty list becomes exit status 1, so a load that read nothing counts as failed.
        return lines.empty();
    }
    if (mode == "floor-write") {
        const auto lines = floorRead(file);
        // Starts after the reading, so only joining and writing are measured.
        Measure m;
        floorWrite(lines, std::string(file) + ".floor");
        m.report();
        return 0;
    }
    if (mode == "show-load") {
        Measure m;
        const WordList words = DataSource::loadShowWords(QString::fromLocal8Bit(file));
        m.report();
        return words.isEmpty();
    }
    if (mode == "save-all") {
        QTemporaryDir dir;
        const WordList words = DataSource::load(QString::fromLocal8Bit(file));
        SettingsRecord record;
        // Saves under another name, so the measured file stays unchanged and its size can be
        // compared with the copy's.
        record.SourcePath = dir.filePath("kopie.pdq");
        Measure m;
        SettingsFile::SaveAll(dir.path() + u'/', record, words);
        m.report();
        return QFileInfo(record.SourcePath).size() == QFileInfo(file).size() ? 0 : 1;
    }

    // The modes above return before a QApplication exists, which keeps its cost out of their
    // figures. The variable must be set first, since the constructor chooses the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (mode == "dialog") {
        Dialog dialog(QString::fromLocal8Bit(file));
        Measure m;
        dialog.open();
        m.report();
        return Form3()->words().isEmpty();
    }
    if (mode == "merge") {
        // Into a copy, since merging saves.
        QTemporaryDir copyDir;
        const QString copy = copyDir.filePath("kopie.pdq");
        QFile::copy(QString::fromLocal8Bit(file), copy);
        Dialog dialog(copy);
        dialog.open();
        // Answers the file dialog with the list's own file, so the list is merged with itself.
        dialog.services.fileDialog = [&](const FileDialog&) { return std::optional<QString>(copy); };
        Measure m;
        control<QPushButton>(Form3(), "Button12")->click();
        settle();
        m.report();
        return dialog.services.errors.isEmpty() ? 0 : 1;
    }
    if (mode == "gestures")
        return gestures(QString::fromLocal8Bit(file));
    return 2;
}
