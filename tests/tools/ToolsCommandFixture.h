#pragma once
// Fixture of the tests of the designers' command line: the level-tool fixture with the
// command run on the test's arguments, its standard output and error caught.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/ToolsFixture.h"
#include "tools/LevelToolsCommand.h"

namespace toolsfixture {

class ToolsCommandTest : public ToolsTest {
protected:
    // Runs the command on `args` with fresh output and error; its exit status.
    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return LevelToolsCommand::run(args, out_, err_);
    }
    // The names in the writable folder, sorted.
    std::vector<std::string> writable_names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::ostringstream out_, err_;
};

}  // namespace toolsfixture
