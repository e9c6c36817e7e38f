#pragma once

#include "app/Program.h"
#include "core/text/SaveJournal.h"
#include "ui/dialogs/TForm2.h"
#include "ui/dialogs/TForm3.h"
#include "ui/dialogs/TForm4.h"
#include "ui/show/TfrmRozudav.h"

#include <QObject>

#include <memory>
#include <stdexcept>
#include <string>

// The program a widget test drives, on the test's program directory with its
// scripted services. One runs at a time, so that table rows can reach its
// windows by the names the program's handlers use: Form3()->...
class TestProgram {
public:
    // By default the settings dialog's picture phase ends at the first turn
    // of the event loop; tests of the phase itself ask for its real length.
    TestProgram(Services& services, const QString& programDir, int picturePhaseMs = 0)
        : program_((SaveJournal::setSpareFolders({programDir}), std::make_unique<Program>(services, programDir, picturePhaseMs)))
    {
        current_ = program_.get();
    }
    ~TestProgram() { current_ = nullptr; }
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    static Program& current()
    {
        if (!current_)
            throw std::logic_error("no program runs");
        return *current_;
    }

private:
    std::unique_ptr<Program> program_;
    static inline Program* current_ = nullptr;
};

// Tests reach the dialog's and the information windows' controls before the
// windows are shown, so these accessors build them as the first showing would.
template <typename Form>
Form* builtWindow(const std::unique_ptr<Form>& window)
{
    window->createControlsOnce();
    return window.get();
}

inline TForm2* Form2() { return builtWindow(TestProgram::current().Form2); }
inline TfrmRozudav* frmRozudav() { return TestProgram::current().frmRozudav.get(); }
inline TForm3* Form3() { return builtWindow(TestProgram::current().Form3); }
inline TForm4* Form4() { return builtWindow(TestProgram::current().Form4); }
inline ProgramContext& context() { return TestProgram::current().context; }

// A window's control by its object name, which is the name its handlers use.
template <typename Control = QWidget>
Control* control(const QObject* window, const char* name)
{
    auto* found = window->findChild<Control*>(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("no control ") + name);
    return found;
}
