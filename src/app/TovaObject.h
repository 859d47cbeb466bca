#pragma once

// Base of the domain records: marks a record as new, changed or deleted.
class tTovaObject {
public:
    virtual ~tTovaObject() = default;
    bool New = false;
    bool Changed = false;
    bool Deleted = false;
};
