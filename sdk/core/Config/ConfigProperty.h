// ConfigProperty: the virtual stored properties of the SDK configuration. Each is a getter and
// a setter over a field of its own, so that a subclass can replace both the storage and the
// initial value of any of them.
#pragma once

#include <utility>

/// Declares a virtual property `Type Name()` / `void Name(Type)` stored in `Name##_`.
#define BRISK_CONFIG_PROPERTY(Type, Name, Default) \
public:                                            \
    virtual Type Name() const {                    \
        return Name##_;                            \
    }                                              \
    virtual void Name(Type value) {                \
        Name##_ = std::move(value);                \
    }                                              \
                                                   \
private:                                           \
    Type Name##_ = Default;

/// Replaces a property of the base class with storage of the subclass's own.
#define BRISK_CONFIG_OVERRIDE(Type, Name, Default) \
public:                                            \
    Type Name() const override {                   \
        return Name##_;                            \
    }                                              \
    void Name(Type value) override {               \
        Name##_ = std::move(value);                \
    }                                              \
                                                   \
private:                                           \
    Type Name##_ = Default;
