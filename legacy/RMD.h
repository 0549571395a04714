// RMD: one reply of the legacy configuration endpoint: its result code (0 = success, -1 while
// nothing was read), its message and its data (the XML document as a JSON string).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class RMD {
public:
    int rc = -1;
    std::string msg;
    nlohmann::json data;

    void setRc(int value) { rc = value; }
    void setMsg(std::string value) { msg = std::move(value); }
    void setData(nlohmann::json value) { data = std::move(value); }
};
