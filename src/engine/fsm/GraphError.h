#pragma once
#include <stdexcept>
#include <string>

namespace Engine::Fsm {

// A state graph that cannot be used: names the graph's file and the JSON path.
class GraphError : public std::runtime_error {
public:
    GraphError(std::string file, std::string path, const std::string& message);

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }

private:
    std::string _file;
    std::string _path;
};

}  // namespace Engine::Fsm
