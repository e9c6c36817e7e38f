// Starts a command on the current X display and reports, in milliseconds from
// the start, when the screen first turns all black (the first paint of a
// full-screen black window over the X server's grey root) and when a pixel
// that is not black first shows after that (the first word). Then it prints
// the command's pid and leaves it running.
//
// With FIRSTPIXEL_HOST=1 it plays a screen saver host first: it maps a grey
// full-screen window of its own, as a saver daemon does, and starts the
// command with XSCREENSAVER_WINDOW naming it; the first paint is then the
// saver's in that window.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

enum class Screen { Other, AllBlack, BlackWithText };

struct Area {
    int x, y, width, height;
};

// The grey of the host's window, as firstpixel plays a saver host.
constexpr std::uint32_t kHostGrey = 0x808080;

struct Counts {
    long lit = 0;   // not black
    long other = 0; // neither black nor the host's grey
    long all = 0;
};

// The pixels of one area; all -1 where it cannot be read.
Counts countPixels(xcb_connection_t* connection, xcb_window_t root, Area a)
{
    auto* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(a.x), std::int16_t(a.y),
                      std::uint16_t(a.width), std::uint16_t(a.height), ~0u),
        nullptr);
    if (!reply)
        return {-1, -1, -1};
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    Counts counts;
    counts.all = xcb_get_image_data_length(reply) / 4;
    for (long i = 0; i < counts.all; ++i) {
        const std::uint32_t pixel = pixels[i] & 0xFFFFFF;
        counts.lit += pixel != 0;
        counts.other += pixel != 0 && pixel != kHostGrey;
    }
    std::free(reply);
    return counts;
}

Screen look(xcb_connection_t* connection, xcb_window_t root, const std::vector<Area>& areas, bool inHost)
{
    Counts total;
    for (const Area& area : areas) {
        const Counts counts = countPixels(connection, root, area);
        if (counts.all < 0)
            return Screen::Other;
        total.lit += counts.lit;
        total.other += counts.other;
        total.all += counts.all;
    }
    if (inHost) {
        // A saver need not paint the whole window: its first paint is the
        // first pixel that is not the host's grey, its first text the first
        // that is neither that nor black.
        if (total.lit == total.all && total.other == 0)
            return Screen::Other;
        return total.other > 0 ? Screen::BlackWithText : Screen::AllBlack;
    }
    if (total.lit == 0)
        return Screen::AllBlack;
    // The grey root lights about half its pixels; a word lights far fewer.
    return total.lit < total.all / 8 ? Screen::BlackWithText : Screen::Other;
}

std::vector<Area> areasToWatch(const xcb_screen_t* screen)
{
    std::vector<Area> areas;
    if (const char* text = std::getenv("FIRSTPIXEL_AREAS")) {
        std::istringstream in(text);
        std::string word;
        while (in >> word) {
            Area a{};
            if (std::sscanf(word.c_str(), "%d,%d,%dx%d", &a.x, &a.y, &a.width, &a.height) == 4)
                areas.push_back(a);
        }
    }
    if (areas.empty())
        areas.push_back({0, 0, screen->width_in_pixels, screen->height_in_pixels});
    return areas;
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstpixel COMMAND [ARG...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::vector<Area> areas = areasToWatch(screen);

    const char* hostSetting = std::getenv("FIRSTPIXEL_HOST");
    const bool inHost = hostSetting && std::string(hostSetting) == "1";
    if (inHost) {
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t values[] = {0x808080, 1, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(connection, window);
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                break;
        }
        // Painted grey before the clock starts.
        while (look(connection, screen->root, areas, true) != Screen::Other)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        char id[32];
        std::snprintf(id, sizeof id, "0x%x", window);
        setenv("XSCREENSAVER_WINDOW", id, 1);
    }

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double black = -1;
    double word = -1;
    while (since(start) < 10000 && word < 0) {
        const Screen seen = look(connection, screen->root, areas, inHost);
        if (black < 0 && seen != Screen::Other)
            black = since(start);
        if (black >= 0 && seen == Screen::BlackWithText)
            word = since(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("%.1f %.1f %d\n", black, word, int(pid));
    std::fflush(stdout);
    // The host's window lives as long as the saver: its end would end the saver.
    if (inHost)
        waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    return word < 0 ? 1 : 0;
}
