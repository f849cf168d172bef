object X: TReport
end
