// The game's entry point: reads the command line, brings the engine up, runs the loop.

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/util/Threading.h"

int main(int argc, char** argv) {
    engine::MarkMainThread();
    const AppOptions options = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(kAppUsage, stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", options.error.c_str(), kAppUsage);
        return 2;
    }

    engine::RunOptions run;
    run.headless = options.headless;
    run.frames = options.frames;
    if (run.headless && run.frames < 0) run.frames = 600;  // a headless run without a count is ten seconds
    const int code = engine::Application::Main().Run(run);
    engine::Log::Info("game: exited after the loop");
    return code;
}
