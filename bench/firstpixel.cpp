// Starts a command on the current X display and reports, in milliseconds from
// the start, when the screen first turns all black (the first paint of a
// full-screen black window over the X server's grey root) and when a pixel
// that is not black first shows after that (the first word). Then it prints
// the command's pid and leaves it running.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

enum class Screen { Other, AllBlack, BlackWithText };

struct Area {
    int x, y, width, height;
};

// Lit pixels and all pixels of one area.
std::pair<long, long> litPixels(xcb_connection_t* connection, xcb_window_t root, Area a)
{
    auto* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(a.x), std::int16_t(a.y),
                      std::uint16_t(a.width), std::uint16_t(a.height), ~0u),
        nullptr);
    if (!reply)
        return {-1, 0};
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    const int count = xcb_get_image_data_length(reply) / 4;
    long lit = 0;
    for (int i = 0; i < count; ++i)
        lit += (pixels[i] & 0xFFFFFF) != 0;
    std::free(reply);
    return {lit, count};
}

Screen look(xcb_connection_t* connection, xcb_window_t root, const std::vector<Area>& areas)
{
    long lit = 0;
    long count = 0;
    for (const Area& area : areas) {
        const auto [areaLit, areaCount] = litPixels(connection, root, area);
        if (areaLit < 0)
            return Screen::Other;
        lit += areaLit;
        count += areaCount;
    }
    if (lit == 0)
        return Screen::AllBlack;
    // The grey root lights about half its pixels; a word lights far fewer.
    return lit < count / 8 ? Screen::BlackWithText : Screen::Other;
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

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double black = -1;
    double word = -1;
    while (since(start) < 10000 && word < 0) {
        const Screen seen = look(connection, screen->root, areas);
        if (black < 0 && seen != Screen::Other)
            black = since(start);
        if (black >= 0 && seen == Screen::BlackWithText)
            word = since(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("%.1f %.1f %d\n", black, word, int(pid));
    xcb_disconnect(connection);
    return word < 0 ? 1 : 0;
}
