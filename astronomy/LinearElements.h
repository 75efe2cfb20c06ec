// Orbital elements as low-order functions of time: each element is
// c0 + c1 dt (+ c2 dt^2 for the mean longitude and the node), dt = T - epoch
// in Julian centuries. Three kinds share the terms:
//   'KESS' TLinearElements    the plain form
//   'KEGM' TRotatedElements   the orbit matrix gets one fixed extra tilt
//   'KEDS' TDriftingElements  the elements are referred to a plane whose
//                             node and inclination drift quadratically
// Units and frames as in OrbitalElements.h: AU, radians, radians per century.
#pragma once

#include "astronomy/OrbitalElements.h"

// The fourteen coefficients, in their stored order.
struct LinearTerms {
    double semiMajorAxis[2];         // a c0, c1
    double eccentricity[2];          // e c0, c1
    double meanLongitude[3];         // L c0, c1, c2
    double inclination[2];           // i c0, c1
    double node[3];                  // node c0, c1, c2
    double perihelionLongitude[2];   // perihelion c0, c1
};

class TLinearElements : public TOrbitalElements {
public:
    static constexpr OSType kClassID = FourCharCode("KESS");

    TLinearElements(double epoch, EarthReferenceFrameType frame, const LinearTerms& terms);
    explicit TLinearElements(LStream& stream);

    const LinearTerms& GetTerms() const { return fTerms; }

    void WriteElements(LStream& stream) const override;
    TOrbitalElements* CloneElements() const override;
    double GetMeanMotion(double T) const override;
    void ComputeElements(ElementRecord& record, double T) const override;
    double GetMeanLongitude(double T) const override;
    double GetPerihelionRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;
    void ConvertDegreesToRadians() override;

    static void* CreateFromStream(LStream* stream);

protected:
    TLinearElements(OSType classID, double epoch, EarthReferenceFrameType frame,
                    const LinearTerms& terms);
    TLinearElements(OSType classID, LStream& stream);

    LinearTerms fTerms;
};

class TRotatedElements : public TLinearElements {
public:
    static constexpr OSType kClassID = FourCharCode("KEGM");

    TRotatedElements(double epoch, EarthReferenceFrameType frame, const LinearTerms& terms);
    explicit TRotatedElements(LStream& stream);

    TOrbitalElements* CloneElements() const override;
    // The linear orbit matrix followed by a turn of 0.05417519451482919
    // radians about the x axis.
    void BuildElementMatrix(TFixedMatrix& outMatrix, const ElementRecord& record,
                            double T) const override;

    static void* CreateFromStream(LStream* stream);
};

// The reference plane's inclination psi and node phi, each c0 + c1 dt + c2 dt^2.
struct DriftTerms {
    double planeInclination[3];
    double planeNode[3];
};

class TDriftingElements : public TLinearElements {
public:
    static constexpr OSType kClassID = FourCharCode("KEDS");

    TDriftingElements(double epoch, EarthReferenceFrameType frame, const LinearTerms& terms,
                      const DriftTerms& drift);
    explicit TDriftingElements(LStream& stream);

    const DriftTerms& GetDriftTermsForTesting() const { return fDrift; }

    void WriteElements(LStream& stream) const override;
    TOrbitalElements* CloneElements() const override;
    // Rz(phi) x Rx(psi) x Rz(node - phi) x Rx(i) x Rz(perihelion - node): the
    // orbit in the drifting plane, that plane in the frame of the elements.
    void BuildElementMatrix(TFixedMatrix& outMatrix, const ElementRecord& record,
                            double T) const override;
    void ConvertDegreesToRadians() override;

    static void* CreateFromStream(LStream* stream);

private:
    DriftTerms fDrift;
};
