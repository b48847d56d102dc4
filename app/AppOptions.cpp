/*
 * Walks the argument strings once, left to right, and turns them into an AppOptions value. The
 * first argument it can't use writes a message to error and ends the walk, so the fields keep only
 * what came before it. A caller therefore has to look at help and error before it relies on the
 * rest.
 */
#include "app/AppOptions.h"

#include <cstdlib>

const char* const kAppUsage =
    "usage: game [--headless] [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--server URL]\n"
    "            [--script FILE] [--seed N] [--frame-stats]\n";

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the option's value, and the loop's own ++i then steps past it: for
        // {"--frames", "90"} i goes from 0 to 1 here, and the loop ends at 2. The next argument is
        // taken as it stands, even one that begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = "missing value after " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            char* end = nullptr;
            o.frames = std::strtoll(v.c_str(), &end, 10);
            // Parsing stops at the first character that doesn't fit, so "12x" leaves end on the x
            // and is refused. Refusing negatives keeps -1 free to mean that no count was given.
            if (*end != '\0' || o.frames < 0) {
                o.error = "--frames needs a whole number, got '" + v + "'";
                break;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--server") {
            if (!value(o.server)) break;
        } else if (a == "--script") {
            if (!value(o.script)) break;
        } else if (a == "--seed") {
            if (!value(v)) break;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps, so "-1" would otherwise become the largest
            // 64-bit number.
            if (v.empty() || *end != '\0' || v[0] == '-') {
                o.error = "--seed needs a whole number, got '" + v + "'";
                break;
            }
            o.seed = seed;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.error = "unknown option '" + a + "'";
            break;
        }
    }
    return o;
}
