#pragma once

#include <QString>

#include <array>

// Every web page the program opens, each at an address of its own. The
// feedback and bug report forms learn from the fragment which program and
// version the visitor comes from.
namespace WebTargets {

// The settings dialog.
inline const QString Updates = QStringLiteral("https://www.stullenwerk.example/pausenbrotvertauscher/neuigkeiten.html");
inline const QString Feedback = QStringLiteral("https://www.stullenwerk.example/feedback.html#Pausenbrotvertauscher-2.50");
inline const QString BugReport = QStringLiteral("https://www.stullenwerk.example/fehlermeldung.html#Pausenbrotvertauscher-2.50");
inline const QString Awards = QStringLiteral("https://www.stullenwerk.example/pausenbrotvertauscher/auszeichnungen.html");
inline const QString Sponsor = QStringLiteral("https://www.pausenbrot-sponsor.example/klick.html?von=pausenbrotvertauscher");

// The Links window: three overviews, six programs and more links.
inline const QString ScreenSavers = QStringLiteral("https://www.stullenwerk.example/bildschirmschoner/");
inline const QString Programs = QStringLiteral("https://www.stullenwerk.example/programme/");
inline const QString FreeDownloads = QStringLiteral("https://www.stullenwerk.example/kostenlos/");
inline const QString Kruemelregen = QStringLiteral("https://www.stullenwerk.example/bildschirmschoner/kruemelregen.html");
inline const QString Thermoskannenorakel = QStringLiteral("https://www.stullenwerk.example/bildschirmschoner/thermoskannenorakel.html");
inline const QString Stullenplaner = QStringLiteral("https://www.stullenwerk.example/programme/stullenplaner.html");
inline const QString Brotdoseninventur = QStringLiteral("https://www.stullenwerk.example/programme/brotdoseninventur.html");
inline const QString Butterbrotpapier = QStringLiteral("https://www.stullenwerk.example/kostenlos/butterbrotpapier.html");
inline const QString Kakaopause = QStringLiteral("https://www.pausenbrot-sponsor.example/kakaopause.html");
inline const QString MoreLinks = QStringLiteral("https://www.stullenwerk.example/links.html");

// The About window: the author's home page.
inline const QString Author = QStringLiteral("https://www.till-broesel.example/");

// The controls that open a page when clicked, by the object names of their
// window and their own.
struct ControlLink {
    const char* window;
    const char* control;
    const QString& address;
};

inline const std::array ControlLinks{
    ControlLink{"Form3", "Button1", Updates},             // "Updates..."
    ControlLink{"Form3", "Button2", Feedback},            // "Feedback..."
    ControlLink{"Form3", "Button3", BugReport},           // "Bugreport..."
    ControlLink{"Form3", "Button13", Awards},             // "Awards..."
    ControlLink{"Form3", "Image1", Sponsor},              // the sponsor's pictures, all three
    ControlLink{"Form3", "Image2", Sponsor},
    ControlLink{"Form3", "Image22", Sponsor},
    ControlLink{"Form4", "StaticText5", ScreenSavers},    // "Weitere Screensaver:"
    ControlLink{"Form4", "StaticText1", Kruemelregen},    // "Krümelregen"
    ControlLink{"Form4", "StaticText2", Thermoskannenorakel},
    ControlLink{"Form4", "StaticText7", Programs},        // "Weitere Programme:"
    ControlLink{"Form4", "StaticText9", Stullenplaner},
    ControlLink{"Form4", "StaticText8", Brotdoseninventur}, // "Brotdosen-Inventur"
    ControlLink{"Form4", "StaticText3", FreeDownloads},   // "Auch kostenlos:"
    ControlLink{"Form4", "StaticText4", Butterbrotpapier},
    ControlLink{"Form4", "StaticText6", Kakaopause},
    ControlLink{"Form4", "Button2", MoreLinks},           // "Noch ein paar Links..."
};

} // namespace WebTargets
