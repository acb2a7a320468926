// A simulated MCP panel on the far end of a pseudo-terminal: it speaks the
// panel's packets, answers the identity queries, keeps what it is sent (the LED
// drivers' segments, the four displays with their on/off and Mach flags, the
// brightness) and sends switch rows, counters and analog values as the real
// panel would. For the tests and the demo; it never computes with the program's code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panelinterface/panel_packet.h"

class SimulatedPanel {
public:
    SimulatedPanel() = default;
    ~SimulatedPanel();
    SimulatedPanel(const SimulatedPanel&) = delete;
    SimulatedPanel& operator=(const SimulatedPanel&) = delete;

    // Opens the pseudo-terminal; the program opens DevicePath().
    bool Open();
    const std::string& DevicePath() const { return devicePath_; }
    // Reads and handles what the program sent; answers queries at once.
    void Poll();

    // What the panel sends.
    void SendPacket(uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi);
    void SendRaw(const uint8_t* bytes, size_t count);
    void SetRow(uint8_t address, uint16_t bits);
    // A push: the row with the switch's bit set, then released.
    void Press(int mcpRow, int switchNumber);
    // The MCP's row 4 switches as they stand (set = on / bar up).
    void SetRow4(uint16_t bits);
    // Turns counter sub by delta detents from where it stands and sends the value.
    void Turn(int sub, int32_t delta);
    void SendAnalog(uint8_t channel, uint8_t value);
    void RequestResync() { SendPacket(PKT_RESYNC_REQUEST, 0, 0, 0); }
    void SetFirmware(uint8_t major, uint8_t minor) { firmwareMajor_ = major, firmwareMinor_ = minor; }
    void SetAnswersQueries(bool on) { answersQueries_ = on; }

    // What the panel shows.
    bool LedLit(int led) const;   // 1-13, by the LED drivers' segments
    int32_t Display(int display) const { return displays_[display]; }
    bool DisplayOn(int display) const { return displayOn_[display]; }
    bool MachFormat() const { return mach_; }
    uint8_t Brightness() const { return brightness_; }
    int32_t Counter(int sub) const { return counters_[sub]; }
    const std::vector<PanelPacket>& Received() const { return received_; }
    void ClearReceived() { received_.clear(); }
    int QueriesAnswered() const { return queriesAnswered_; }
    std::string Describe() const;

private:
    void Handle(const PanelPacket& packet);

    int master_ = -1;
    int slave_ = -1;
    std::string devicePath_;
    std::vector<uint8_t> input_;
    std::vector<PanelPacket> received_;
    uint16_t segments_[8] = {};       // LED drivers 208-215
    int32_t displays_[4] = {};
    bool displayOn_[4] = {};
    bool mach_ = false;
    uint8_t brightness_ = 15;
    int32_t counters_[16] = {};
    uint8_t firmwareMajor_ = 2;
    uint8_t firmwareMinor_ = 4;
    bool answersQueries_ = true;
    int queriesAnswered_ = 0;
};
