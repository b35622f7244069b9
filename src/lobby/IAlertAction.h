// The answer of the yes/no confirmation box: the player confirmed the action `typ` ("block", "delete", "reject").
#pragma once

#include <string>

class IAlertAction {
public:
    virtual ~IAlertAction() = default;
    virtual void OnConformed(const std::string& typ) = 0;
};
