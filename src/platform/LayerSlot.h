#pragma once
// The layer in use: the Linux implementation unless a test (or the program)
// installed another. One per layer.
template <class Interface, class LinuxImplementation>
class LayerSlot
{
public:
    Interface &get() { return m_installed ? *m_installed : linuxLayer(); }
    // Not owned; nullptr restores the Linux implementation.
    void set(Interface *layer) { m_installed = layer; }

private:
    static LinuxImplementation &linuxLayer()
    {
        static LinuxImplementation layer;
        return layer;
    }
    Interface *m_installed = nullptr;
};
