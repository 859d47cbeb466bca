#pragma once

// Base of the domain records: marks a record as deleted (lists and views leave it out).
class tTovaObject {
public:
    virtual ~tTovaObject() = default;
    bool Deleted = false;
};
