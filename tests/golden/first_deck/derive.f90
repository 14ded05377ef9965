! An independent computation of the report and the punch file of the first
! example deck (examples/first.dat), written from the method and the printed
! layouts alone: the input listing, the PMP tables, the boundary and its
! plot, both scans of the storm search, the storm table and its plot, the
! depth-duration table, the hyetograph and the punched cards. Single
! precision as the method computes it (the polygon area and the clipping coordinates in
! double); formatted output with ties rounded away from zero.
!
! Usage (from this directory; see derive.md):
!   gfortran -O0 -J /tmp -o /tmp/derive derive.f90 && /tmp/derive ../../../examples/first.dat \
!       ../../../data/KAVRIT.DAT listing.out storm.out punch.out
! writes the input listing (the lines between the two banners), the report
! after the second banner, and the punch file.
module deck
  implicit none
  real, parameter :: pi = 3.14159
  integer, parameter :: iout = 11
  ! generalized tables
  real :: gtab(19, 33, 4), gtab5(19, 33)
  real :: starea(33) = [10., 17., 25., 35., 50., 75., 100., 140., 175., 220., 300., 360., &
       450., 560., 700., 850., 1000., 1200., 1500., 1800., 2150., 2600., 3000., 3800., &
       4500., 5500., 6500., 8000., 10000., 12000., 15000., 18000., 20000.]
  ! isohyets
  integer, parameter :: niso = 19, istm = 20
  real :: isoare(20) = [10., 25., 50., 100., 175., 300., 450., 700., 1000., 1500., 2150., &
       3000., 4500., 6500., 10000., 15000., 25000., 40000., 60000., 0.]
  real :: areain(20) = 0., depth(20, 12) = 0., pmpinc(18, 12) = 0., avgdep(20) = 0.
  integer :: nxtiso(20) = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20]
  character(20) :: label = 'ABCDEFGHIJKLMNOPQRS+'
  ! PMP
  real :: pmpdep(5, 7) = 0.
  real :: pmpare(7) = [10., 44.72, 200., 1000., 5000., 10000., 20000.]
  ! basin
  integer :: nbnd = 10
  real :: bx(100), by(100), xs(100), ys(100)
  real :: scale = 1.0, xsc = 0., ysc = 0., barea = 0.
  character(8) :: bname = '   CREEK'
  ! storm parameters
  real :: stmare = 0., orient = 0., prefor = 0.
  integer :: npeak = 3, nerr = 0
  ! timing
  real :: tint = 60., ratio1 = 0.30, depmul = 1.0
  integer :: seq(12) = [7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1]
  ! report page
  integer :: lines = 0
  ! plot
  integer, parameter :: pltrow = 58, pltcol = 100
  character(1) :: grid(58, 100), pltchr = '*'
  real :: pltxsc, pltysc, pltxmn, pltymn
  logical :: pltoff = .true.
  integer :: pltcpi = 10, pltlpi = 6, iplot = 3
  ! curve fit
  real :: tang(200)
  integer :: nfit = 0, lastk = 2
  ! last roots of SEGELL
  double precision :: sr1, sr2
  integer :: snr
contains

  subroutine pagfit(n)
    integer, intent(in) :: n
    if (lines + n > 60) then
      write(iout, '(A)') '1'
      lines = 1
    end if
  end subroutine

  ! ---------------------------------------------------------------- PMP
  subroutine lsqlin(x, y, n, a, b)
    integer, intent(in) :: n
    real, intent(in) :: x(n), y(n)
    real, intent(out) :: a, b
    real :: sx, sy, sxx, sxy, rn
    integer :: k
    sx = 0.; sy = 0.; sxx = 0.; sxy = 0.
    do k = 1, n
      sx = sx + x(k); sy = sy + y(k); sxx = sxx + x(k)*x(k); sxy = sxy + x(k)*y(k)
    end do
    rn = real(n)
    b = (sxy - sx*sy/rn) / (sxx - sx*sx/rn)
    a = (sy - b*sx)/rn
  end subroutine

  real function misfit(d, s, a, b)
    real, intent(in) :: d(5), s
    real, intent(out) :: a, b
    real :: x(5), e
    real, parameter :: n(5) = [1., 2., 4., 8., 12.]
    integer :: k
    do k = 1, 5
      x(k) = log(n(k) + s)
    end do
    call lsqlin(x, d, 5, a, b)
    e = 0.
    do k = 1, 5
      e = e + (a + b*x(k) - d(k))**2
    end do
    misfit = e
  end function

  subroutine pmpsix(area)
    real, intent(inout) :: area
    integer :: l, k, j, it
    real :: f, d(5), s, best, e, a, b, sbest, fj, fprev
    if (area > 20000.) area = 20000.
    if (area < 10.) area = 10.
    if (pmpare(2) >= area) then
      l = 2
    else
      l = 3
      do while (l < 7 .and. pmpare(l) < area)
        l = l + 1
      end do
    end if
    k = l - 1
    f = (log(area) - log(pmpare(k))) / (log(pmpare(l)) - log(pmpare(k)))
    do j = 1, 5
      d(j) = pmpdep(j, k) + (pmpdep(j, l) - pmpdep(j, k))*f
    end do
    s = -1.0; best = 1.0e20; sbest = s
    do it = 1, 50
      s = s + 0.05
      e = misfit(d, s, a, b)
      if (.not. (e < best)) exit
      best = e; sbest = s
    end do
    best = 1.0e20; s = sbest - 0.05
    do it = 1, 10
      s = s + 0.01
      e = misfit(d, s, a, b)
      if (.not. (e < best)) exit
      best = e; sbest = s
    end do
    fprev = 0.
    do j = 1, 12
      fj = a + b*log(real(j) + sbest)
      depth(istm, j) = fj - fprev
      fprev = fj
    end do
  end subroutine

  subroutine pmptab()
    integer :: i, k, j
    integer, parameter :: cols(6) = [1, 3, 4, 5, 6, 7]
    real :: area
    write(iout, '(/,/,/,27X," PMP DEPTHS FROM KAV 51",/,/,6X," AREA",27X," DURATION",/,&
         &4X," (SQ. MI.)",8X," 6-HR     12-HR     24-HR     48-HR     72-HR")')
    lines = lines + 6
    do i = 1, 6
      write(iout, '(5X,F7.0,5X,5F10.2)') pmpare(cols(i)), (pmpdep(k, cols(i)), k = 1, 5)
      lines = lines + 1
    end do
    do k = 1, 5
      pmpdep(k, 2) = (pmpdep(k, 1) + pmpdep(k, 3))/2. + (pmpdep(k, 1) - pmpdep(k, 3))/8.5
    end do
    write(iout, '(/,/," STORM AREA",41X," PMP DEPTHS FOR 6-HOUR INCREMENTS")')
    lines = lines + 3
    do i = 1, 17
      area = isoare(i)
      call pmpsix(area)
      pmpinc(i, :) = depth(istm, :)
      write(iout, '(1X,F10.0,10X,12F8.2)') area, (pmpinc(i, j), j = 1, 12)
      lines = lines + 1
    end do
  end subroutine

  ! ---------------------------------------------------------------- geometry
  subroutine bndxfm(n, x, y, xout, yout, phi, xc, yc, scl)
    integer, intent(in) :: n
    real, intent(in) :: x(n), y(n), phi, xc, yc, scl
    real, intent(out) :: xout(n), yout(n)
    real :: theta, co, si, dx, dy
    integer :: i
    theta = 90. - phi
    if (theta < -90.) theta = theta + 180.
    theta = theta*3.14159/180.
    co = cos(theta); si = sin(theta)
    do i = 1, n
      dx = x(i) - xc; dy = y(i) - yc
      xout(i) = (co*dx + si*dy)*scl
      yout(i) = (co*dy - si*dx)*scl
    end do
  end subroutine

  subroutine bndmom(x, y, n, ixx, iyy, ixy)
    integer, intent(in) :: n
    real, intent(in) :: x(n), y(n)
    real, intent(out) :: ixx, iyy, ixy
    real :: sa, sb, sc, x0, y0, x1, y1, dx
    integer :: e, i0, i1
    sa = 0.; sb = 0.; sc = 0.
    do e = 1, n
      ! edges N-1 -> N, N -> 1, 1 -> 2, ...
      i0 = mod(e + n - 3, n) + 1
      i1 = mod(i0, n) + 1
      x0 = x(i0); y0 = y(i0); x1 = x(i1); y1 = y(i1)
      dx = x1 - x0
      sa = sa + dx*(y1 + y0)*(y1*y1 + y0*y0)
      sb = sb + dx*((3.*y1 + y0)*x1*x1 + (3.*y0 + y1)*x0*x0 + 2.*x1*x0*(y1 + y0))
      sc = sc + dx*((3.*x1 + x0)*y1*y1 + 2.*(x1 + x0)*y0*y1 + (3.*x0 + x1)*y0*y0)
    end do
    ixx = -sa/12.; iyy = -sb/12.; ixy = -sc/24.
  end subroutine

  real function normal(o)
    real, intent(in) :: o
    normal = o
    if (o < 135.) then
      normal = o + 180.
    else if (o > 315.) then
      normal = o - 180.
    end if
  end function

  real function bndori()
    real :: ixx, iyy, ixy, theta, phi
    real :: tx(100), ty(100)
    call bndxfm(nbnd, bx, by, tx, ty, 90., xsc, ysc, scale)
    call bndmom(tx, ty, nbnd, ixx, iyy, ixy)
    if (ixx == iyy) then
      theta = pi/2.
    else
      theta = 0.5*atan(-2.*ixy/(ixx - iyy))
    end if
    phi = 90. - theta*180./pi
    if (ixx > iyy) phi = phi + 90.
    bndori = normal(phi)
  end function

  subroutine bndgeo()
    integer :: k, i, k0
    double precision :: p1, p2, p3, x0, y0, x1, y1, dx, a
    real :: xcen, ycen
    call pagfit(nbnd*3/10 + 10)
    write(iout, '(/,/,18X," BOUNDARY COORDINATES FOR ",A8)') bname
    lines = lines + 3
    do i = 1, nbnd, 10
      write(iout, '(/," X",10(F10.1,1X))') (bx(k), k = i, min(i + 9, nbnd))
      write(iout, '(" Y",10(F10.1,1X))') (by(k), k = i, min(i + 9, nbnd))
      lines = lines + 3
    end do
    write(iout, '(/,/," SCALE =",F10.4," MILES PER COORDINATE UNIT")') scale
    lines = lines + 3
    p1 = 0.d0; p2 = 0.d0; p3 = 0.d0
    do k = 2, nbnd + 1
      k0 = k - 1
      x0 = bx(k0); y0 = by(k0)
      if (k <= nbnd) then
        x1 = bx(k); y1 = by(k)
      else
        x1 = bx(1); y1 = by(1)
      end if
      dx = x1 - x0
      p1 = p1 + dx*(y1 + y0)
      p2 = p2 + dx*(y1*y1 + y1*y0 + y0*y0)
      p3 = p3 + dx*((2.d0*x0 + x1)*y0 + (2.d0*x1 + x0)*y1)
    end do
    a = -p1/2.d0
    xcen = real(-p3/(6.d0*a)); ycen = real(-p2/(6.d0*a))
    if (real(a) < 0.) stop 'clockwise boundary: not expected for this deck'
    barea = real(a*scale*scale)
    write(iout, '(/," BASIN AREA =",F8.1," SQ. MI.",/,/," BASIN CENTROID COORDINATES,   X =",&
         &F10.1,",   Y =",F10.1)') barea, xcen, ycen
    lines = lines + 4
    xsc = xcen; ysc = ycen
    if (iplot == 1 .or. iplot == 3) then
      pltoff = .false.
      call pltclr()
      call pltbnd(bx, by, nbnd)
      call pltprt()
      pltoff = .true.
    end if
  end subroutine

  ! ---------------------------------------------------------------- plot
  subroutine pltclr()
    grid = ' '
  end subroutine

  subroutine pltscl(x, y, n)
    integer, intent(in) :: n
    real, intent(in) :: x(n), y(n)
    real :: xmax, ymax, ux, uy, u
    pltxmn = minval(x(1:n)); xmax = maxval(x(1:n))
    pltymn = minval(y(1:n)); ymax = maxval(y(1:n))
    ux = (xmax - pltxmn)*real(pltcpi)/real(pltcol - 1)
    uy = (ymax - pltymn)*real(pltlpi)/real(pltrow - 1)
    u = max(ux, uy)
    pltxsc = real(pltcpi)/u
    pltysc = real(pltlpi)/u
  end subroutine

  integer function colof(x)
    real, intent(in) :: x
    colof = int((x - pltxmn)*pltxsc + 1.5)
  end function

  integer function rowof(y)
    real, intent(in) :: y
    rowof = int((y - pltymn)*pltysc + 1.5)
  end function

  subroutine mark(c, r)
    integer, intent(in) :: c, r
    if (c >= 1 .and. c <= pltcol .and. r >= 1 .and. r <= pltrow) grid(pltrow - r + 1, c) = pltchr
  end subroutine

  subroutine pltlin(x1, y1, x2, y2)
    real, intent(in) :: x1, y1, x2, y2
    integer :: c1, c2, r1, r2, r, n, k
    real :: s, x, y
    if (pltoff) return
    c1 = colof(x1); c2 = colof(x2); r1 = rowof(y1); r2 = rowof(y2)
    if (c1 == c2) then
      if (c1 >= 1 .and. c1 <= pltcol) then
        do r = min(r1, r2), max(r1, r2)
          call mark(c1, r)
        end do
      end if
      return
    end if
    s = (y2 - y1)/(x2 - x1)
    if (abs(s) <= 1.) then
      n = abs(c2 - c1) + 1
      do k = 0, n - 1
        x = x1 + real(k)*(x2 - x1)/real(n - 1)
        y = y1 + s*(x - x1)
        call mark(colof(x), rowof(y))
      end do
    else
      n = abs(r2 - r1) + 1
      do k = 0, n - 1
        if (n == 1) then
          y = y1
        else
          y = y1 + real(k)*(y2 - y1)/real(n - 1)
        end if
        x = x1 + (y - y1)/s
        call mark(colof(x), rowof(y))
      end do
    end if
  end subroutine

  subroutine pltbnd(x, y, n)
    integer, intent(in) :: n
    real, intent(in) :: x(n), y(n)
    integer :: i, j
    call pltscl(x, y, n)
    pltchr = '*'
    do i = 1, n
      j = mod(i, n) + 1
      call pltlin(x(i), y(i), x(j), y(j))
    end do
  end subroutine

  subroutine pltell(a, b)
    real, intent(in) :: a, b
    real :: t, dt, x0, y0, x1, y1
    integer :: k
    dt = 2.*pi/50.
    t = 0.; x0 = a; y0 = 0.
    do k = 1, 50
      t = t + dt
      x1 = a*cos(t); y1 = b*sin(t)
      call pltlin(x0, y0, x1, y1)
      x0 = x1; y0 = y1
    end do
  end subroutine

  subroutine pltprt()
    integer :: r
    if (pltoff) return
    call pagfit(pltrow)
    do r = 1, pltrow
      write(iout, '(15X,100A1)') grid(r, :)
      lines = lines + 1
    end do
  end subroutine

  ! ---------------------------------------------------------------- isohyet areas
  subroutine ellaxs(s, a, b)
    real, intent(in) :: s
    real, intent(out) :: a, b
    b = sqrt(s/(2.5*pi))
    a = 2.5*b
  end subroutine

  subroutine quadrt(qa, qb, qc, r1, r2, nr)
    double precision, intent(in) :: qa, qb, qc
    double precision, intent(out) :: r1, r2
    integer, intent(out) :: nr
    double precision :: d
    if (qa == 0.d0) then
      nr = 1; r1 = -qc/qb; r2 = r1; return
    end if
    d = qb*qb - 4.d0*qa*qc
    if (d > 0.d0) then
      nr = 2
      if (qb >= 0.d0) then
        r1 = (-qb - sqrt(d))/(2.d0*qa)
      else
        r1 = (-qb + sqrt(d))/(2.d0*qa)
      end if
      r2 = qc/(qa*r1)
    else if (d == 0.d0) then
      nr = 2; r1 = -qb/(2.d0*qa); r2 = r1
    else
      nr = 0; r1 = 0.d0; r2 = 0.d0
    end if
  end subroutine

  logical function within(r, p1, p2)
    double precision, intent(in) :: r, p1, p2
    double precision :: l
    l = abs(p2 - p1)
    within = abs(r - p1) < l .and. abs(r - p2) < l .and. r /= p1
  end function

  subroutine rootsg(p1, p2, out, r1, r2, found)
    double precision, intent(in) :: p1, p2, r1, r2
    double precision, intent(out) :: out
    logical, intent(out) :: found
    if (within(r1, p1, p2)) then
      found = .true.; out = r1
      if (within(r2, p1, p2) .and. abs(r2 - p1) <= abs(r1 - p1)) out = r2
    else if (within(r2, p1, p2)) then
      found = .true.; out = r2
    else
      found = .false.
      if (abs(r2 - p1) < abs(r1 - p1)) then
        out = r2
      else
        out = r1
      end if
    end if
  end subroutine

  subroutine segell(x1, y1, x2, y2, a, b, xi, yi, found, fresh)
    double precision, intent(in) :: x1, y1, x2, y2
    real, intent(in) :: a, b
    double precision, intent(out) :: xi, yi
    logical, intent(out) :: found
    logical, intent(in) :: fresh
    double precision :: m, c, qa, qb, qc, v, da, db
    da = a; db = b
    xi = 0.d0; yi = 0.d0
    if (x1 == x2) then
      m = 1000.d0
    else
      m = (y2 - y1)/(x2 - x1)
    end if
    if (abs(m) < 1000.d0) then
      c = y1 - m*x1
      if (fresh) then
        qa = db*db + da*da*m*m
        qb = 2.d0*c*m*da*da
        qc = (c*c - db*db)*da*da
        call quadrt(qa, qb, qc, sr1, sr2, snr)
      end if
      if (snr /= 2) then
        found = .false.
      else
        call rootsg(x1, x2, xi, sr1, sr2, found)
        yi = m*xi + c
        if (sr1 == sr2) found = .false.
      end if
    else
      v = db*db*(1.d0 - x1*x1/(da*da))
      if (v <= 0.d0) then
        found = .false.
      else
        if (fresh) then
          sr1 = sqrt(v); sr2 = -sqrt(v); snr = 2
        end if
        call rootsg(y1, y2, yi, sr1, sr2, found)
        xi = x2
      end if
    end if
  end subroutine

  real function ellang(x, y, b)
    double precision, intent(in) :: x, y
    real, intent(in) :: b
    real :: sx, sy, t
    sx = real(x); sy = real(y)
    t = asin(max(-1., min(1., sy/b)))
    if (sx < 0.) t = pi - t
    if (t < 0.) t = t + 2.*pi
    ellang = t
  end function

  real function arcchd(t1, t2in, a, b)
    real, intent(in) :: t1, t2in, a, b
    real :: t2, dt, t, x0, y0, x1, y1, s
    integer :: k
    t2 = t2in
    if (t2 < t1) t2 = t2 + 2.*pi
    dt = (t2 - t1)/20.
    t = t1; x0 = a*cos(t1); y0 = b*sin(t1); s = 0.
    do k = 1, 20
      t = t + dt
      x1 = a*cos(t); y1 = b*sin(t)
      s = s + (x1 + x0)*(y1 - y0)
      call pltlin(x0, y0, x1, y1)
      x0 = x1; y0 = y1
    end do
    arcchd = s
  end function

  real function arcsum(t, dirn, ni, a, b)
    integer, intent(in) :: ni
    real, intent(in) :: t(ni), a, b
    logical, intent(in) :: dirn(ni)   ! .true. = exit
    integer :: idx(50), i, tmp, nxt
    logical :: swapped
    real :: s
    s = 0.
    if (ni == 2) then
      if (dirn(1)) then
        s = arcchd(t(1), t(2), a, b)
      else
        s = arcchd(t(2), t(1), a, b)
      end if
    else
      do i = 1, ni
        idx(i) = i
      end do
      swapped = .true.
      do while (swapped)
        swapped = .false.
        do i = 1, ni - 1
          if (t(idx(i)) > t(idx(i + 1))) then
            tmp = idx(i); idx(i) = idx(i + 1); idx(i + 1) = tmp; swapped = .true.
          end if
        end do
      end do
      do i = 1, ni
        if (dirn(idx(i))) then
          nxt = mod(i, ni) + 1
          s = s + arcchd(t(idx(i)), t(idx(nxt)), a, b)
        end if
      end do
    end if
    arcsum = s
  end function

  real function subang(x1, y1, x2, y2)
    real, intent(in) :: x1, y1, x2, y2
    real :: a1, a2, d
    a1 = atan2(y1, x1); if (a1 < 0.) a1 = a1 + 2.*pi
    a2 = atan2(y2, x2); if (a2 < 0.) a2 = a2 + 2.*pi
    d = a2 - a1
    if (d > pi) then
      d = d - 2.*pi
    else if (d < -pi) then
      d = d + 2.*pi
    end if
    subang = d
  end function

  ! SUM = SUM + (X1 + X0)*(Y1 - Y0) with a REAL sum and DOUBLE PRECISION
  ! points: the addition is made in double and the result stored as REAL.
  real function plus(sum, x0, y0, x1, y1)
    real, intent(in) :: sum
    double precision, intent(in) :: x0, y0, x1, y1
    plus = real(sum + (x1 + x0)*(y1 - y0))
  end function

  real function ellbas(a, b, x, y, n)
    real, intent(in) :: a, b
    integer, intent(in) :: n
    real, intent(in) :: x(n), y(n)
    double precision :: px, py, qx, qy, q2x, q2y, pnx, pny, r0, r1
    logical :: inside, wasout, found, found2
    real :: sum, t(50), w
    logical :: dirn(50)
    integer :: ni, k, kn, kstart, i
    px = x(1); py = y(1)
    r0 = sqrt(px*px + py*py)
    call segell(px, py, 0.d0, 0.d0, a, b, qx, qy, found, .true.)
    r1 = sqrt(qx*qx + qy*qy)
    inside = r0 < r1
    wasout = .not. inside
    sum = 0.; ni = 0; k = 1; kstart = 1
    do
      kn = mod(k, n) + 1
      px = x(k); py = y(k); pnx = x(kn); pny = y(kn)
      call segell(px, py, pnx, pny, a, b, qx, qy, found, .true.)
      if (.not. found) then
        if (inside) sum = plus(sum, px, py, pnx, pny)
      else if (inside) then
        ni = ni + 1; t(ni) = ellang(qx, qy, b); dirn(ni) = .true.
        sum = plus(sum, px, py, qx, qy)
        inside = .false.
      else
        ni = ni + 1; t(ni) = ellang(qx, qy, b); dirn(ni) = .false.
        inside = .true.
        call segell(qx, qy, pnx, pny, a, b, q2x, q2y, found2, .false.)
        if (wasout) then
          wasout = .false.; sum = 0.; ni = 0; kstart = kn
          inside = .not. found2
          k = kn
          cycle
        end if
        if (found2) then
          ni = ni + 1; t(ni) = ellang(q2x, q2y, b); dirn(ni) = .true.
          sum = plus(sum, qx, qy, q2x, q2y)
          inside = .false.
        else
          sum = plus(sum, qx, qy, pnx, pny)
        end if
      end if
      k = kn
      if (k == kstart) exit
    end do
    if (wasout) then
      w = subang(x(n), y(n), x(1), y(1))
      do i = 2, n
        w = w + subang(x(i - 1), y(i - 1), x(i), y(i))
      end do
      if (abs(w) > 0.01) then
        call pltell(a, b)
        ellbas = a*b*pi
      else
        ellbas = 0.
      end if
      return
    end if
    if (ni > 0) sum = sum + arcsum(t, dirn, ni, a, b)
    ellbas = sum*0.5
  end function

  real function isoin(s)
    real, intent(in) :: s
    real :: a, b
    call ellaxs(s, a, b)
    isoin = ellbas(a, b, xs, ys, nbnd)
  end function

  ! ---------------------------------------------------------------- depths
  real function orifac(o, pf, sa)
    real, intent(inout) :: o
    real, intent(in) :: pf, sa
    real :: d, r, g
    o = normal(o)
    d = abs(pf - o)
    if (d > 90.) d = 180. - d
    if (d <= 40.) then
      orifac = 1.
    else
      r = min(1., (d - 40.)/25.)
      if (sa <= 300.) then
        g = 0.
      else if (sa >= 3000.) then
        g = 1.
      else
        g = (sa - 300.)/2700.
      end if
      orifac = 1. - 0.15*r*g
    end if
  end function

  subroutine lnkstm(sa)
    real, intent(in) :: sa
    integer :: k
    do k = 2, niso
      if (isoare(k) > sa) then
        nxtiso(istm) = k; nxtiso(k - 1) = istm
        return
      end if
    end do
  end subroutine

  subroutine unlstm()
    integer :: k
    k = nxtiso(istm)
    nxtiso(istm) = -1
    nxtiso(k - 1) = k
  end subroutine

  subroutine bracket(sa, k, f1)
    real, intent(in) :: sa
    integer, intent(out) :: k
    real, intent(out) :: f1
    integer :: kp
    kp = 2
    do while (kp < 33 .and. starea(kp) < sa)
      kp = kp + 1
    end do
    k = kp - 1
    f1 = (log(sa) - log(starea(k))) / (log(starea(kp)) - log(starea(k)))
  end subroutine

  subroutine isodep(sa)
    real, intent(in) :: sa
    integer :: k, i, m, j, p
    real :: f1, f2, s
    call bracket(sa, k, f1)
    do m = 1, 4
      do i = 1, niso
        depth(i, m) = gtab(i, k, m) + (gtab(i, k + 1, m) - gtab(i, k, m))*f1
      end do
    end do
    do j = 5, 12
      depth(1:niso, j) = depth(1:niso, 4)
    end do
    p = nxtiso(istm)
    f2 = (log(sa) - log(isoare(p - 1))) / (log(isoare(p)) - log(isoare(p - 1)))
    do j = 1, 12
      s = 0.01*depth(istm, j)
      do i = 1, niso
        depth(i, j) = s*depth(i, j)
      end do
      if (j <= 3) depth(istm, j) = depth(p - 1, j) + (depth(p, j) - depth(p - 1, j))*f2
    end do
  end subroutine

  ! area test and volume-weighted averages of ncol columns of d
  subroutine basavg(ncol, d, avg)
    integer, intent(in) :: ncol
    real, intent(in) :: d(20, ncol)
    real, intent(out) :: avg(ncol)
    integer :: row, nxt, n, j, r, s
    real :: v, a1, a2
    row = 1
    do n = 1, 19
      nxt = nxtiso(row)
      if (areain(nxt) < areain(row)) then
        write(iout, '(/," *** KAVRI ERROR 3 --- AREA WITHIN BASIN DOES NOT",&
             &" INCREASE WITH ISOHYET SIZE.  A1 =",F8.2,", A2 =",F8.2,/)') areain(row), areain(nxt)
        nerr = nerr + 1
      end if
      row = nxt
    end do
    avg = 0.
    if (nerr /= 0) return
    row = 1
    do n = 1, 19
      if (d(row, 1) <= 0.0001) exit
      row = nxtiso(row)
    end do
    if (areain(row) <= 0.) return
    do j = 1, ncol
      v = d(19, j)*areain(19)
      r = 1
      do n = 1, 19
        s = nxtiso(r)
        a1 = areain(r); a2 = areain(s)
        v = v + (d(r, j) - d(s, j))*(a1 + a2 + sqrt(a1*a2))/3.
        r = s
      end do
      avg(j) = v/barea
    end do
  end subroutine

  subroutine stmdep(sa, o)
    real, intent(in) :: sa
    real, intent(inout) :: o
    real :: f
    call lnkstm(sa)
    f = orifac(o, prefor, sa)
    depth(istm, :) = f*depth(istm, :)
    call isodep(sa)
    call basavg(12, depth, avgdep(1:12))
    call unlstm()
  end subroutine

  real function peaksm(a, n)
    integer, intent(in) :: n
    real, intent(in) :: a(n)
    integer :: j
    peaksm = 0.
    do j = 1, n
      peaksm = peaksm + a(j)
    end do
  end function

  ! ---------------------------------------------------------------- search
  subroutine scanhead(title)
    character(*), intent(in) :: title
    write(iout, '(/,/,43X,A)') title
    lines = lines + 3
    write(iout, '(117X," SUM OF DEPTHS",/,12X," ORIEN-",99X," FOR",I3," PEAK",/,&
         &" STORM AREA  TATION",23X," BASIN-AVERAGED INCREMENTAL DEPTHS FOR 6-HR PERIODS",&
         &25X," 6-HR PERIODS",/)') npeak
    lines = lines + 4
  end subroutine

  subroutine scanrow(sa, o, p)
    real, intent(in) :: sa, o, p
    write(iout, '(1X,F8.0,F10.0,2X,12F8.2,F11.2)') sa, o, avgdep(1:12), p
    lines = lines + 1
  end subroutine

  subroutine arescn(sasel, best)
    real, intent(inout) :: sasel, best
    integer :: i
    real :: sa, p
    call pagfit(51)
    call scanhead(' VARYING STORM AREA SIZE AND FIXED ORIENTATION')
    do i = 1, 17
      sa = isoare(i)
      if (sa > 20000.) then
        sa = 20000.
        areain(istm) = isoin(20000.)
      else
        areain(istm) = areain(i)
      end if
      depth(istm, :) = pmpinc(i, :)
      call stmdep(sa, orient)
      p = peaksm(avgdep, npeak)
      call scanrow(sa, orient, p)
      if (p > best) then
        best = p; sasel = sa
      end if
    end do
  end subroutine

  subroutine oritrial(sa, orsel, best)
    real, intent(in) :: sa
    real, intent(inout) :: orsel, best
    integer :: i
    real :: p
    call bndxfm(nbnd, bx, by, xs, ys, orient, xsc, ysc, scale)
    do i = 1, istm
      areain(i) = isoin(isoare(i))
    end do
    depth(istm, :) = pmpinc(18, :)
    call stmdep(sa, orient)
    p = peaksm(avgdep, npeak)
    call scanrow(sa, orient, p)
    if (p > best) then
      best = p; orsel = orient
    end if
  end subroutine

  subroutine oriscn(sasel, orsel, best)
    real, intent(in) :: sasel
    real, intent(inout) :: orsel, best
    real :: sa
    integer :: n
    call pagfit(27)
    call scanhead(' FIXED STORM AREA SIZE AND VARYING ORIENTATION')
    sa = sasel
    call pmpsix(sa)
    pmpinc(18, :) = depth(istm, :)
    isoare(istm) = sa
    orient = 130.
    do n = 1, 18
      orient = orient + 10.
      call oritrial(sa, orsel, best)
    end do
    orient = orsel - 15.
    do n = 1, 2
      orient = orient + 10.
      call oritrial(sa, orsel, best)
    end do
  end subroutine

  subroutine pmsbas(sa)
    real, intent(out) :: sa
    real :: sasel, orsel, best
    integer :: i, j
    ! area and orientation both searched (SA card 0, 0), from the basin's axis
    sasel = stmare
    orient = normal(bndori())
    orsel = orient
    call bndxfm(nbnd, bx, by, xs, ys, orient, xsc, ysc, scale)
    best = 0.
    do i = 1, niso
      areain(i) = isoin(isoare(i))
    end do
    call arescn(sasel, best)
    call oriscn(sasel, orsel, best)
    call pagfit(29)
    stmare = sasel; sa = sasel; orient = orsel
    call bndxfm(nbnd, bx, by, xs, ys, orient, xsc, ysc, scale)
    pltoff = .not. (iplot >= 2)
    call pltclr()
    call pltbnd(xs, ys, nbnd)
    call pmpsix(sa)
    isoare(istm) = sa
    do i = 1, istm
      pltchr = label(i:i)
      areain(i) = isoin(isoare(i))
    end do
    write(iout, '(/,/,41X," PROBABLE MAXIMUM STORM FOR ",A8,/,18X," STORM AREA =",F7.0,&
         &" SQ. MI.,   ORIENTATION =",F5.0,",   PREFERRED ORIENTATION =",F5.0,/,&
         &33X," STORM CENTER COORDINATES,   X =",F10.1,",  Y =",F10.1)') &
         bname, sa, orient, prefor, xsc, ysc
    lines = lines + 5
    write(iout, '(12X," AREA",/," ISOHYET    WITHIN",/,"   AREA      BASIN",29X,&
         &" DEPTHS (INCHES) FOR 6-HOUR INCREMENTS OF PMS",/," (SQ.MI.)  (SQ.MI.)",1X,12I8,/)') &
         (j, j = 1, 12)
    lines = lines + 5
    call stmdep(sa, orient)
    do i = 1, niso
      write(iout, '(1X,A1,F7.0,F10.0,2X,12F8.2)') label(i:i), isoare(i), areain(i), depth(i, :)
    end do
    lines = lines + niso
    write(iout, '(/," AVERAGE DEPTH       ",12F8.2)') avgdep(1:12)
    lines = lines + 2
    call pltprt()
    pltoff = .true.
  end subroutine

  ! ---------------------------------------------------------------- curves
  real function hm(a, b)
    real, intent(in) :: a, b
    if (a == 0. .or. b == 0.) then
      hm = 0.
    else if (0.5/a + 0.5/b == 0.) then
      hm = 0.
    else
      hm = 1./(0.5/a + 0.5/b)
    end if
  end function

  logical function same(a, b)
    real, intent(in) :: a, b
    same = (a > 0. .and. b > 0.) .or. (a < 0. .and. b < 0.)
  end function

  subroutine crvfit(nval, x, y)
    integer, intent(in) :: nval
    real, intent(in) :: x(nval), y(nval)
    real :: s(200), a, b, den
    integer :: j
    nfit = nval; lastk = 2
    do j = 1, nval - 1
      if (.not. (x(j + 1) - x(j) > 0.)) stop 'crvfit: x not increasing'
      s(j) = (y(j + 1) - y(j))/(x(j + 1) - x(j))
    end do
    b = s(1); a = 2.*s(1) - s(2)
    if (same(s(1), s(2)) .and. abs(s(1)) < abs(s(2))) then
      den = 2./s(1) - 1./s(2)
      if (den == 0.) den = 1.0e-6
      a = 1./den
    end if
    tang(1) = hm(a, b)
    do j = 2, nval - 1
      if (same(s(j - 1), s(j))) then
        tang(j) = hm(s(j - 1), s(j))
      else
        tang(j) = 0.
      end if
    end do
    a = s(nval - 1); b = 2.*s(nval - 1) - s(nval - 2)
    if (same(s(nval - 2), s(nval - 1)) .and. abs(s(nval - 1)) < abs(s(nval - 2))) then
      den = 2./s(nval - 1) - 1./s(nval - 2)
      if (den == 0.) den = 1.0e-6
      b = 1./den
    end if
    tang(nval) = hm(a, b)
  end subroutine

  ! IEXTR = 1: the end values are held outside the table
  real function crvint(nval, x, y, xin)
    integer, intent(in) :: nval
    real, intent(in) :: x(nval), y(nval), xin
    integer :: k, it
    real :: h, d, s, t1, t2, c2, c3
    if (nval /= nfit) stop 'crvint: not fitted'
    crvint = y(1)
    if (x(1) > xin) return
    if (x(nval) < xin) then
      crvint = y(nval); return
    end if
    do it = 1, nval - 1
      k = lastk - 1
      if (x(k) <= xin .and. x(k + 1) >= xin) exit
      lastk = lastk + 1
      if (lastk > nval) lastk = 2
    end do
    h = x(k + 1) - x(k); d = xin - x(k); s = (y(k + 1) - y(k))/h
    t1 = tang(k); t2 = tang(k + 1)
    c2 = (3.*s - 2.*t1 - t2)/h
    c3 = (t1 + t2 - 2.*s)/(h*h)
    crvint = y(k) + t1*d + c2*d*d + c3*d*d*d
  end function

  ! ---------------------------------------------------------------- temporal
  subroutine tmpdst(sa, hyet, nord)
    real, intent(in) :: sa
    real, intent(out) :: hyet(864)
    integer, intent(out) :: nord
    real :: ddtab(20, 19), avgdd(19), durmin(19), q(20), x(6), y(6), qp
    integer :: c, k, i, n, np, p
    real :: f1
    durmin(1:8) = [5., 10., 15., 30., 60., 120., 180., 360.]
    do c = 9, 19
      durmin(c) = 360.*real(c - 7)
    end do
    hyet = 0.
    call pagfit(30)
    write(iout, '(/,/," TIME INTERVAL =",F5.0," MINUTES",/,&
         &" 1-HR TO 6-HR RATIO FOR ISOHYET A AT 20000 SQ. MI. =",F5.3,/)') tint, ratio1
    lines = lines + 4
    call lnkstm(sa)
    ! depth-duration table
    call bracket(sa, k, f1)
    call pagfit(26)
    write(iout, '(/,53X," DEPTH VS. DURATION",/,/,&
         &" ISOHYET   5MIN 10MIN 15MIN 30MIN  1-HR  2-HR  3-HR",&
         &"  6-HR 12-HR 18-HR 24-HR 30-HR 36-HR 42-HR 48-HR"," 54-HR 60-HR 66-HR 72-HR",/)')
    lines = lines + 5
    do i = 1, istm
      ddtab(i, 8) = depth(i, 1)
      do n = 1, 11
        ddtab(i, 8 + n) = ddtab(i, 7 + n) + depth(i, n + 1)
      end do
      if (isoare(i) <= sa) then
        if (i == istm) then
          p = nxtiso(istm)
          qp = gtab5(p, k) + (gtab5(p, k + 1) - gtab5(p, k))*f1 + ratio1
          q(p - 1) = gtab5(p - 1, k) + (gtab5(p - 1, k + 1) - gtab5(p - 1, k))*f1 + ratio1
          q(istm) = q(p - 1) + (qp - q(p - 1))*(log(sa) - log(isoare(p - 1))) &
               /(log(isoare(p)) - log(isoare(p - 1)))
        else
          q(i) = gtab5(i, k) + (gtab5(i, k + 1) - gtab5(i, k))*f1 + ratio1
        end if
        x = [0., 60., 360., 720., 1080., 1440.]
        y = [0., q(i)*ddtab(i, 8), ddtab(i, 8), ddtab(i, 9), ddtab(i, 10), ddtab(i, 11)]
        np = 6
      else
        x(1:5) = [0., 360., 720., 1080., 1440.]
        y(1:5) = [0., ddtab(i, 8), ddtab(i, 9), ddtab(i, 10), ddtab(i, 11)]
        np = 5
      end if
      call crvfit(np, x(1:np), y(1:np))
      do c = 1, 7
        ddtab(i, c) = crvint(np, x(1:np), y(1:np), durmin(c))
      end do
      if (i /= istm) write(iout, '(4X,A1,4X,19F6.2)') label(i:i), ddtab(i, :)
    end do
    lines = lines + 19
    call basavg(19, ddtab, avgdd)
    call unlstm()
    write(iout, '(/," AVERAGE ",19F6.2)') avgdd
    lines = lines + 2
    avgdd = avgdd*depmul
    call hyeto(durmin, avgdd, hyet)
    call hyeprt(hyet)
    nord = int(4320./tint + 0.5)
  end subroutine

  integer function ctrpos(j, n)
    integer, intent(in) :: j, n
    if (mod(j, 2) == 0) then
      ctrpos = n/2 - j/2 + 1
    else
      ctrpos = n/2 + j/2 + 1
    end if
  end function

  subroutine hyeto(durmin, avgdd, hyet)
    real, intent(in) :: durmin(19), avgdd(19)
    real, intent(inout) :: hyet(864)
    integer :: nsub, k, j, off, pos
    real :: t, prev, yv
    nsub = int(360./tint + 0.5)
    call crvfit(19, durmin, avgdd)
    t = 0.; prev = 0.
    do k = 1, 4
      off = (seq(k) - 1)*nsub
      do j = 1, nsub
        t = t + tint
        yv = crvint(19, durmin, avgdd, t)
        if (k == 1) then
          pos = ctrpos(j, nsub)
        else if (seq(k) < seq(1)) then
          pos = nsub - j + 1
        else
          pos = j
        end if
        hyet(off + pos) = yv - prev
        prev = yv
      end do
    end do
    do k = 5, 12
      off = (seq(k) - 1)*nsub
      t = t + 360.
      yv = crvint(19, durmin, avgdd, t)
      hyet(off + 1:off + nsub) = (yv - prev)/real(nsub)
      prev = yv
    end do
  end subroutine

  subroutine hyeprt(hyet)
    real, intent(in) :: hyet(864)
    integer :: nsub, nlin, d, m, r, v, mins, c
    character(4) :: tl(288)
    real :: total(288), last, colsum(4)
    nsub = int(360./tint)
    nlin = 4*nsub
    call pagfit(3*nsub + 27)
    write(iout, '(/,/,40X," PROBABLE MAXIMUM STORM FOR ",A8)') bname
    v = int(tint)
    mins = 0
    do m = 1, 1440/v
      mins = mins + v
      write(tl(m), '(I2.2,I2.2)') mins/60, mod(mins, 60)
    end do
    last = 0.
    do d = 1, 3
      do m = 1, nlin
        last = last + hyet((d - 1)*nlin + m)
        total(m) = last
      end do
      call pagfit(nsub + 8)
      write(iout, '(/,/," DAY",I2,/,4(8X," TIME  PRECIPITATION"),/,4(8X,"        INCR   TOTAL"),/)') d
      lines = lines + 6
      do r = 1, nsub
        write(iout, '(4(9X,A4,2X,F5.2,3X,F5.2))') &
             (tl(r + c*nsub), hyet((d - 1)*nlin + r + c*nsub), total(r + c*nsub), c = 0, 3)
      end do
      lines = lines + nsub
      if (tint < 360.) then
        colsum = 0.
        do c = 0, 3
          do r = 1, nsub
            colsum(c + 1) = colsum(c + 1) + hyet((d - 1)*nlin + r + c*nsub)
          end do
        end do
        write(iout, '(/,2X," 6-HR TOTAL",2X,F5.2,3(23X,F5.2))') colsum
        lines = lines + 2
      end if
    end do
  end subroutine
end module

program derive
  use deck
  implicit none
  character(256) :: deckpath, tabpath, lstpath, outpath, punpath
  character(80) :: card
  character(80) :: rec
  real :: sa, hyet(864)
  integer :: i, j, m, k, nord, n, ios
  call get_command_argument(1, deckpath)
  call get_command_argument(2, tabpath)
  call get_command_argument(3, lstpath)
  call get_command_argument(4, outpath)
  call get_command_argument(5, punpath)

  ! The input listing: FIX mode, so a card's columns 3-80 are listed at their
  ! own positions after the code; comments as read; no page break in 24 lines.
  open(iout, file=lstpath, status='replace', round='compatible')
  write(iout, '("1",37X," NWQ PROBABLE MAXIMUM STORM (KAVRI) INPUT DATA",28X," PAGE",I3,/,/,&
       &11X,"LINE",10X," ID.......1.......2.......3.......4.......5",&
       &".......6.......7.......8.......9......10",/)') 1
  open(12, file=deckpath, status='old')
  n = 0
  do
    read(12, '(A)', iostat=ios) card
    if (ios /= 0) exit
    if (card(1:2) == '**') then
      write(iout, '(26X,A80)') card
    else if (card(1:2) == '*F') then
      write(iout, '(A)') ' *** FIX ***'
    else
      n = n + 1
      rec = '  '//card(3:80)
      if (card(1:2) == 'ZZ') rec = ' '
      if (card(1:2) == 'BN') write(iout, '(A)') ''
      write(iout, '(10X,I5,11X,A2,A80)') n, card(1:2), rec
    end if
  end do
  close(12)
  close(iout)

  ! The tables, read as the program reads them (a title line, then rows of
  ! 19 values on two lines).
  open(13, file=tabpath, status='old', blank='zero')
  do m = 1, 5
    read(13, '(A1)')
    do k = 1, 33
      if (m <= 4) then
        read(13, '(10F8.0)') (gtab(i, k, m), i = 1, 19)
      else
        read(13, '(10F8.0)') (gtab5(i, k), i = 1, 19)
      end if
    end do
  end do
  close(13)

  ! The deck's values (cards 3-15).
  bx(1:10) = [2.0, 11.0, 23.0, 34.0, 41.0, 40.0, 31.0, 19.0, 9.0, 3.0]
  by(1:10) = [12.0, 3.0, 0.5, 4.0, 13.0, 23.0, 29.0, 27.5, 24.0, 18.0]
  pmpdep(:, 1) = [26.0, 31.0, 35.0, 39.5, 42.0]
  pmpdep(:, 3) = [20.5, 25.0, 29.0, 33.5, 36.0]
  pmpdep(:, 4) = [15.0, 19.5, 23.5, 28.0, 30.5]
  pmpdep(:, 5) = [9.5, 13.0, 17.0, 21.5, 24.0]
  pmpdep(:, 6) = [7.5, 10.5, 14.0, 18.5, 21.0]
  pmpdep(:, 7) = [5.5, 8.0, 11.0, 15.0, 17.5]

  ! The report after the second banner (14 lines on the page).
  open(iout, file=outpath, status='replace', round='compatible')
  lines = 14
  ! the ID card's record positions 1-80 (columns 1-2 blank)
  rec = '    EXAMPLE BASIN - ILLUSTRATIVE DEPTHS AND TABLES, NOT FOR DESIGN USE'
  write(iout, '(25X,A80)') rec
  lines = lines + 1
  call pmptab()
  call bndgeo()
  call pmsbas(sa)
  if (nerr /= 0) stop 'calculation error'
  call tmpdst(sa, hyet, nord)
  call pagfit(100)
  close(iout)

  open(14, file=punpath, status='replace', round='compatible')
  write(14, '(A8,8X," INTERVAL = ",I3," MIN")') bname, int(tint)
  write(14, "('PI',F6.3,9F8.3)") (hyet(j), j = 1, nord)
  close(14)
end program
