#pragma once
// The recording painter: every painter operation becomes an entry of an
// ordered log, with its arguments and the transform in force. Pictures and
// compositions carry the log of what their actions drew, in the picture's
// (or composition rect's) own space.

#include <string>
#include <vector>

#include "platform/libdg/dg_painter.h"

struct DGRecordedOperation {
    std::string name;          // the painter operation: "setColor", "addArc", ...
    std::vector<double> args;  // numbers in the order of the call
    std::string text;          // drawText's text and font family
    DGMatrix transform;        // the painter's transform at the call
    std::vector<DGRecordedOperation> first;  // picture, or first drawing
    std::vector<DGRecordedOperation> second; // second drawing of a composition
};

using DGRecording = std::vector<DGRecordedOperation>;

// Writes into a log; painters made on it log "painter" (with the transform)
// when made and "endPainter" when destroyed.
class DGRecordingSurface : public DGPaintSurface {
public:
    explicit DGRecordingSurface(DGRecording* log) : log_(log) {}
    DGPainter* createPainter(const DGMatrix& transform) override;
    void pushClip(const DGMatrix& transform, const DGDoubleRect& rect) override;
    void popClip() override;
    DGRecording* getLog() const { return log_; }
    // Whether pushClip/popClip of the framework's child paint are logged
    // (as "childClip" and "endChildClip"); off by default.
    void setLogChildClips(bool on) { logChildClips_ = on; }

private:
    DGRecording* log_;
    bool logChildClips_ = false;
};

// One line per operation: name, then the arguments ("%g"), then the text in
// quotes; nested logs indented by two spaces under "first:" and "second:".
// With transforms, each line ends with " @[xx yx xy yy x0 y0]" when the
// transform is not the identity.
std::string dgFormatRecording(const DGRecording& log, bool withTransforms = false);
// The operations with that name, at the top level of the log.
std::vector<const DGRecordedOperation*> dgFindRecorded(const DGRecording& log, const std::string& name);
