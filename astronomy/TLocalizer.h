// The frame matrices of a viewing situation: for each reference frame of
// the program, the rotation that takes a direction given in that frame into
// the frame of the view's orientation (local horizon, equator of date,
// ecliptic of date or galactic). Layers and the renderer push every
// catalogue direction through them, so they are kept in fixed point
// (FixedVectors.h: 1.0 = 2147483647, row by row, acting on column vectors)
// and rebuilt only when a matrix is read after the time, the location or
// the orientation changed; a burst of changes costs one rebuild.
//
// Frames, by their one-byte kind:
//   1 local horizon of the viewing location (the location's orientation
//     matrix takes the equator of date to it);
//   2 galactic (IAU 1958 system on the J2000 equator);
//   3 ecliptic and equinox of date;
//   4 mean equator and equinox of J2000;
//   5 mean equator and equinox of date;
//   6 the view frame itself.
// Precession and obliquity come from the situation's time (TTime.h); no
// nutation is applied, so every frame of date is a mean one.
//
// Reference: the galactic frame is the IAU 1958 system (Blaauw et al. 1960,
// MNRAS 121, 123) referred to the mean equator of J2000: its x axis points
// to the galactic centre at right ascension 266.4050, declination
// -28.9362 degrees, its z axis to the north galactic pole at 192.8595,
// +27.1283 degrees.
//
// Messages (NotifyReceivers, parameter nil): msg_FramesDirty,
// msg_FramesRebuilt, msg_OrientationChanging and msg_OrientationChanged.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/Vectors.h"
#include "core/LSender.h"

class TSituationModel;

constexpr SInt32 msg_FramesRebuilt = 10003;
constexpr SInt32 msg_FramesDirty = 10008;
constexpr SInt32 msg_OrientationChanging = 10013;
constexpr SInt32 msg_OrientationChanged = 10014;

enum FrameKind : UInt8 {
    frame_Local = 1,
    frame_Galactic = 2,
    frame_EclipticOfDate = 3,
    frame_EquatorJ2000 = 4,
    frame_EquatorOfDate = 5,
    frame_View = 6,
};

extern const TFixedMatrix kIdentityFixedMatrix;
// Galactic to mean equator of J2000.
extern const TFixedMatrix kGalacticToJ2000Matrix;

class TLocalizer : public LReceiver, public LSender {
public:
    // Starts in the application's default orientation, dirty, and joins the
    // situation's receivers. The situation stays the caller's.
    explicit TLocalizer(TSituationModel* situation);
    ~TLocalizer() override;

    // The orientation commands set the orientation; a change of the
    // location (10000) or of the time (10002) marks the frames dirty.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // Nothing when it is the current one; else msg_OrientationChanging, the
    // frames marked dirty, msg_OrientationChanged. A value that is not an
    // orientation command is kept until it is used, then reported and
    // replaced by cmd_LocalOrientation.
    void SetOrientation(SInt32 orientation);
    SInt32 GetOrientation() const { return fOrientation; }
    Boolean IsLocalOrientation();
    FrameKind GetOrientationFrameKind();

    // Raises the change count and sends msg_FramesDirty.
    void MarkFramesDirty();
    void RebuildFrames();
    // Raised by one at every change of time, location or orientation.
    SInt32 GetChangeCountForTesting() const { return fChangeCount; }
    // The same for what caches work done with the frames.
    SInt32 GetChangeCount() const { return fChangeCount; }

    // Every operation below rebuilds the frames first when they are dirty.
    // An unknown frame kind leaves the output as it was.
    void GetFrameMatrix(UInt8 kind, TFixedMatrix& outMatrix);
    // out = M(kind) x in; out may be in. Kind 6 copies.
    void FrameToView(UInt8 kind, const TFixedVector& in, TFixedVector& out);
    // out = M(kind)^T x in; out may be in.
    void ViewToFrame(UInt8 kind, const TFixedVector& in, TFixedVector& out);
    // FrameToView(from), then ViewToFrame(to). With an unknown kind on
    // either side nothing is written.
    void ConvertBetweenFrames(UInt8 fromKind, UInt8 toKind, const TFixedVector& in,
                              TFixedVector& out);
    void J2000ToEquatorialOfDate(TFixedVector& ioVector);
    void EquatorialOfDateToJ2000(TFixedVector& ioVector);
    // In doubles, with the obliquity of the situation's date.
    void EclipticToEquatorial(TVector& ioVector);
    void EquatorialToEcliptic(TVector& ioVector);

private:
    void RebuildIfDirty();
    // The matrix of the kind; nil for kind 6 and unknown kinds.
    const TFixedMatrix* MatrixOfKind(UInt8 kind) const;
    // Reports an orientation that is not a command and makes it local.
    void RepairOrientation();
    // The location's orientation matrix: equator of date to local.
    void GetLocationMatrix(TFixedMatrix& outMatrix) const;
    // Ecliptic of date to equator of date, in doubles.
    void GetObliquityMatrix(TMatrix& outMatrix) const;
    void BuildLocal(const TFixedMatrix& location, const TFixedMatrix& fromJ2000,
                    const TFixedMatrix& obliquity);
    void BuildEquatorial(const TFixedMatrix& location, const TFixedMatrix& fromJ2000,
                         const TFixedMatrix& obliquity);
    void BuildEcliptic(const TFixedMatrix& location, const TFixedMatrix& fromJ2000,
                       const TFixedMatrix& obliquity);
    void BuildGalactic(const TFixedMatrix& location, const TFixedMatrix& toJ2000,
                       const TFixedMatrix& obliquity);

    TFixedMatrix fEclipticMatrix;
    TFixedMatrix fGalacticMatrix;
    TFixedMatrix fJ2000Matrix;
    TFixedMatrix fEquatorOfDateMatrix;
    TFixedMatrix fLocalMatrix;
    SInt32 fOrientation;
    Boolean fDirty = true;
    SInt32 fChangeCount = 0;
    TSituationModel* fSituation;
};
