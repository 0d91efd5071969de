#pragma once
// Reading a byte from an I/O port. No such access on this platform: available() is false.
#include <cstdint>

class PortReader {
public:
    virtual ~PortReader() = default;
    virtual bool available() const { return false; }
    virtual uint8_t read(uint16_t port) {
        (void)port;
        return 0;
    }
};
